// The upgrade page and its result card laid out on tall phones and a 3:4 tablet: every part
// is on screen, no two parts cover each other, and the page keeps clear of the menu's top
// counters and its bar.
#include "economy/UpgradePanel.h"
#include "save/SaveManager.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MenuFixture.h"

#include <string>
#include <utility>
#include <vector>

using Platform::Rect;
using Platform::SceneNode;
using Platform::Vec2;

namespace {

// Measures where the menu's upgrade page and its result card land on a canvas whose size is the
// test parameter. BoundsOf turns a node path into a laid-out rectangle, and Inside and Overlap
// judge those rectangles, either directly or through ExpectApart. The test shows the page, forces
// a layout and measures it, then opens the card and measures again, because bounds read before a
// layout pass could be out of date.
class UpgradePageLayoutTest : public TestSupport::MenuFixture, public testing::WithParamInterface<Vec2> {
protected:
    UpgradePageLayoutTest() : MenuFixture(GetParam()) { Node("Save")->AddComponent<Save::SaveManager>(); }

    // A path that is not found gives a default Rect; a node that is found must carry a UiRect.
    static Rect BoundsOf(SceneNode* root, const std::string& path) {
        SceneNode* n = Find(root, path);
        return n ? n->GetComponent<Platform::UiRect>()->WorldBounds() : Rect{};
    }
    static bool Overlap(const Rect& a, const Rect& b) { return !a.Intersect(b).Empty(); }
    static bool Inside(const Rect& inner, const Rect& outer) {
        // Half a unit on each edge absorbs layout rounding: on a 1080-wide screen a right edge at
        // 1080.4 passes and one at 1080.6 fails.
        constexpr float kSlack = 0.5f;
        return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
               inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
    }
    // Each part on `screen`, and no two of them overlapping.
    static void ExpectApart(const std::vector<std::pair<std::string, Rect>>& parts, const Rect& screen) {
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i].second, screen)) << parts[i].first << " leaves the screen";
            // Starting at i + 1 compares each pair once and no part with itself; seven parts make
            // 21 comparisons.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " covers " << parts[j].first;
        }
    }
};

TEST_P(UpgradePageLayoutTest, ThePageAndItsCardFitWithoutCoveringEachOther) {
    SceneNode* menu = Load("MenuPanel");
    ASSERT_NE(menu, nullptr);
    // The bar sets itself up in the menu's first frames, so the main page is hidden only after
    // them.
    Frames(2);
    Get<UI::Panels::MainMenu>(menu, "MainMenu")->HidePanel();
    auto* page = Get<Casual::Scripts::UpgradePanel>(menu, "UpgradePage");
    ASSERT_NE(page, nullptr);
    page->ShowPanel();
    Frames(2);
    Platform::UiSystem::Get().UpdateLayout();
    const Rect screen{0, 0, GetParam().x, GetParam().y};
    SceneNode* pageNode = &page->Node();

    const Rect board = BoundsOf(pageNode, "Board");
    // The page's own parts and the menu's bar and counters go into one list, so they are checked
    // against each other too.
    ExpectApart({{"the title", BoundsOf(pageNode, "Title")},
                 {"the board", board},
                 {"the hint", BoundsOf(pageNode, "Hint")},
                 {"the spin button", BoundsOf(pageNode, "SpinButton")},
                 {"the bar", BoundsOf(menu, "BottomMenu")},
                 {"the gold counter", BoundsOf(menu, "Top/StatusBar/GoldCounter")},
                 {"the settings button", BoundsOf(menu, "Top/SettingsButton")}},
                screen);
    std::vector<std::pair<std::string, Rect>> cells;
    for (const auto& item : page->upgradeItems) {
        const Rect cell = item->icon->Node().GetComponent<Platform::UiRect>()->WorldBounds();
        EXPECT_TRUE(Inside(cell, board)) << item->upgradeInfo.name << " is off the board";
        cells.emplace_back(item->upgradeInfo.name, cell);
    }
    // The board stands in for the screen here, so a "leaves the screen" message means a cell off
    // the board.
    ExpectApart(cells, board);

    // Opened directly instead of by a spin, so the card's content does not depend on the lottery's
    // pick.
    page->upgradeResultPanel->Show(page->upgradeItems.front().Get());
    Frames(40);
    Platform::UiSystem::Get().UpdateLayout();
    SceneNode* card = Find(&page->upgradeResultPanel->Node(), "Card");
    ASSERT_NE(card, nullptr);
    ExpectApart({{"the card's title", BoundsOf(card, "Header")},
                 {"the picture", BoundsOf(card, "Icon")},
                 {"the description", BoundsOf(card, "Description")},
                 {"the old value", BoundsOf(card, "Values/Old")},
                 {"the arrow", BoundsOf(card, "Values/Arrow")},
                 {"the new value", BoundsOf(card, "Values/New")},
                 {"the hint", BoundsOf(card, "Hint")}},
                screen);
    const Rect cardBounds = card->GetComponent<Platform::UiRect>()->WorldBounds();
    // Values is checked as a whole group here, while its three children were checked apart above.
    // The header is held only to the screen, not to the card.
    for (const char* inner : {"Icon", "Description", "Values", "Hint"})
        EXPECT_TRUE(Inside(BoundsOf(card, inner), cardBounds)) << inner << " sticks out of the card";
}

// Two 9:16 sizes and two 3:4 sizes, each shape at two resolutions.
INSTANTIATE_TEST_SUITE_P(Screens, UpgradePageLayoutTest,
                         testing::Values(Vec2(1080, 1920), Vec2(720, 1280), Vec2(1536, 2048),
                                         Vec2(768, 1024)));

}  // namespace
