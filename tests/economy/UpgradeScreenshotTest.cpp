// Pictures of the menu's upgrade page and of its result card, on phones and a tablet and in
// each of the game's languages (with the longest texts on the card), drawn through a real GL context under
// the build folder's screenshots/ (for a person to look at). Checked here: the frame is not blank, the grid's
// tiles are drawn on the board, and the card dims what is around it. Skips when no GL window can be made.
#include "economy/UpgradePanel.h"
#include "platform/render/GlTestWindow.h"
#include "platform/services/TableLocalizationService.h"
#include "platform/ui/UiRenderer.h"
#include "save/SaveManager.h"
#include "support/ImageChecks.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MenuFixture.h"

#include <string>

using Platform::Image;
using Platform::Vec2;
using Platform::Vec2i;

namespace {

struct Screen {
    Vec2i size;
    const char* language;
    size_t shownCell;  // the upgrade on the card
};

class UpgradeScreenshotTest : public TestSupport::MenuFixture, public testing::WithParamInterface<Screen> {
protected:
    UpgradeScreenshotTest()
        : MenuFixture(Vec2(GetParam().size)), window_(GetParam().size.x, GetParam().size.y) {
        Node("Save")->AddComponent<Save::SaveManager>();
        auto tables = std::make_unique<Platform::TableLocalizationService>();
        tables->SetLanguage(GetParam().language);
        Platform::Services::SetLocalization(std::move(tables));
    }
    void SetUp() override {
        SR_REQUIRE_GL(window_);
        window_.Attach(engine_);
    }
    void TearDown() override {
        if (!window_.Ok()) return;
        window_.Detach(engine_);
    }
    std::string Name(const char* what) const {
        const Screen& p = GetParam();
        return std::string(what) + "_" + p.language + "_" + std::to_string(p.size.x) + "x" +
               std::to_string(p.size.y);
    }
    static int Brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }
    // The screenshot pixel under a UI point (screen y points up, image rows down).
    static const uint8_t* At(const Image& img, Vec2 screen) {
        return img.At(static_cast<int>(screen.x), img.height - 1 - static_cast<int>(screen.y));
    }

    TestSupport::GlTestWindow window_;
};

TEST_P(UpgradeScreenshotTest, ThePageAndItsResultCardAreDrawn) {
    Platform::SceneNode* menu = Load("MenuPanel");
    ASSERT_NE(menu, nullptr);
    // The page as the bar shows it: the main page makes way (once the bar has set itself up).
    Frames(2);
    Get<UI::Panels::MainMenu>(menu, "MainMenu")->HidePanel();
    auto* page = Get<Casual::Scripts::UpgradePanel>(menu, "UpgradePage");
    ASSERT_NE(page, nullptr);
    page->ShowPanel();
    Frames(20);
    const Image shot = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(shot, Name("upgrade_page"));
    EXPECT_GT(TestSupport::ColourCount(shot, 3), 60u);
    // A tile's colour where the first cell sits, not the board's purple.
    ASSERT_FALSE(page->upgradeItems.empty());
    const Vec2 firstCell = CentreOf(&page->upgradeItems.front()->Node());
    const uint8_t* tile =
        At(shot, firstCell + Vec2(0, -20 * canvas_->GetComponent<Platform::Canvas>()->ScaleFactor()));
    EXPECT_GT(tile[0], 150) << "the first tile is the red heart's";

    ASSERT_LT(GetParam().shownCell, page->upgradeItems.size());
    page->upgradeResultPanel->Show(page->upgradeItems[GetParam().shownCell].Get());
    Frames(40);
    const Image open = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(open, Name("upgrade_result"));
    EXPECT_GT(TestSupport::ColourCount(open, 3), 60u);
    const int w = open.width, h = open.height;
    // The dim covers what is left of the page.
    EXPECT_LT(Brightness(open.At(w / 30, h / 2)), Brightness(shot.At(w / 30, h / 2)) / 2 + 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, UpgradeScreenshotTest,
                         testing::Values(Screen{{540, 960}, "en", 1}, Screen{{720, 1280}, "de", 5},
                                         Screen{{768, 1024}, "es", 9}));

}  // namespace
