// The page bar of the menu template: which button is open, what each press announces, the
// highlight, and presses that come faster than a transition.
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/menu/BottomMenuController.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MenuFixture.h"

#include <gmock/gmock.h>

#include <vector>

using Platform::SceneNode;
using UI::Panels::BottomMenuButton;
using UI::Panels::BottomMenuController;
using PanelType = BottomMenuController::PanelType;
using testing::ElementsAre;

namespace {

// Loads the menu template and records what the bar says: activated keeps every announced page in
// order, so a test can compare the whole sequence and catch a duplicate as well as a wrong page.
class BottomMenuTest : public TestSupport::MenuFixture {
protected:
    void SetUp() override {
        menu = Load("MenuPanel");
        ASSERT_NE(menu, nullptr);
        bar = Get<BottomMenuController>(menu, "BottomMenu");
        mainMenu = Get<UI::Panels::MainMenu>(menu, "MainMenu");
        ASSERT_TRUE(bar && mainMenu);
        // Subscribed before the first frame, so that the announcement the bar makes as it starts
        // is recorded too. The first test expects exactly that one entry.
        bar->OnPanelActivated.Subscribe(this, [this](PanelType t) { activated.push_back(t); });
        // This event is static and outlives the test. The base fixture clears it when it is built
        // and when it is destroyed, so the captured pointer is not called for a later test.
        UI::Panels::ExtensionMethod::OnButtonClicked.Subscribe(this, [this] { ++clicks; });
        Frames(1);
    }
    BottomMenuButton* Button(const char* name) {
        return Get<BottomMenuButton>(menu, std::string("BottomMenu/Buttons/") + name);
    }
    // Calls the button directly and bypasses the pointer events, so these tests do not depend on
    // layout or on what covers the button.
    static void Press(BottomMenuButton* b) { b->button->Press(); }
    static float Width(const BottomMenuButton* b) { return b->layoutElement->preferredWidth; }
    // The values are compared exactly, so a transition has to end on its target and not merely
    // near it. A button in the middle of a transition is neither open nor closed.
    static bool IsOpen(const BottomMenuButton* b) {
        return Width(b) == b->preferredWidth && b->mask->preferredWidth == b->preferredWidth &&
               b->icon->Node().LocalPosition().y == BottomMenuButton::kIconLift &&
               b->infoText->Node().LocalScale() == Platform::Vec3(1);
    }
    static bool IsClosed(const BottomMenuButton* b) {
        return Width(b) == b->StartWidth() && b->mask->preferredWidth == b->StartWidth() &&
               b->icon->Node().LocalPosition().y == 0 &&
               b->infoText->Node().LocalScale() == Platform::Vec3(0);
    }
    SceneNode& Pivot() const { return bar->pivot->Node(); }

    SceneNode* menu = nullptr;
    BottomMenuController* bar = nullptr;
    UI::Panels::MainMenu* mainMenu = nullptr;
    std::vector<PanelType> activated;
    int clicks = 0;
};

const char* const kButtons[] = {"Shop", "Inventory", "Home", "Upgrade", "Event"};

TEST_F(BottomMenuTest, TheBarStartsOnTheMainPageWithItsButtonOpen) {
    EXPECT_THAT(activated, ElementsAre(PanelType::MainMenu));
    EXPECT_TRUE(mainMenu->IsShown());
    EXPECT_EQ(bar->ActivePanel(), mainMenu);
    for (const char* name : kButtons) {
        SCOPED_TRACE(name);
        BottomMenuButton* b = Button(name);
        EXPECT_LT(b->StartWidth(), b->preferredWidth);
        EXPECT_TRUE(std::string(name) == "Home" ? IsOpen(b) : IsClosed(b));
    }
    // The highlight is made a child of the button it marks, so its parent tells which button the
    // bar takes for the open one.
    EXPECT_EQ(Pivot().Parent(), &Button("Home")->Node());
    EXPECT_TRUE(Pivot().ActiveInHierarchy());
}

TEST_F(BottomMenuTest, EachButtonAnnouncesItsPageAndOpensWhileTheOthersClose) {
    const std::pair<const char*, PanelType> rows[] = {{"Shop", PanelType::Shop},
                                                      {"Upgrade", PanelType::Upgrade},
                                                      {"Inventory", PanelType::Inventory},
                                                      {"Event", PanelType::Event},
                                                      {"Home", PanelType::MainMenu}};
    for (const auto& [name, type] : rows) {
        SCOPED_TRACE(name);
        // Emptied for each row, so ElementsAre sees only what this press announced.
        activated.clear();
        const int clicksBefore = clicks;
        Press(Button(name));
        EXPECT_THAT(activated, ElementsAre(type));
        EXPECT_EQ(clicks, clicksBefore + 1);  // the click sound, once per press
        // An opening takes 0.15 s, which is 9 frames at 60 a second; 15 frames leave 6 to spare
        // before the exact checks.
        Frames(15);
        for (const char* other : kButtons)
            EXPECT_TRUE(other == name ? IsOpen(Button(other)) : IsClosed(Button(other))) << other;
        EXPECT_EQ(Pivot().Parent(), &Button(name)->Node());
    }
    // Home came last: the main page is back.
    EXPECT_TRUE(mainMenu->IsShown());
}

TEST_F(BottomMenuTest, TheMenuButtonOnTheMainPageShowsItAgainWithoutASlide) {
    int shown = 0;
    // Subscribed after the fixture's first frame, so the showing at the start is not counted and
    // the press alone must bring the count to 1.
    mainMenu->OnPanelShown.Subscribe(this, [&] { ++shown; });
    auto* page = mainMenu->GetComponent<Platform::UiRect>();
    Press(Button("Home"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(activated.back(), PanelType::MainMenu);
    // A slide would also end at 0, so only a check on every frame can tell that there was none.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        ASSERT_EQ(page->AnchoredPosition(), Platform::Vec2(0)) << "frame " << i;
    }
}

TEST_F(BottomMenuTest, AQuickSecondPressLetsTheFirstButtonCollapseToTheEnd) {
    BottomMenuButton* shop = Button("Shop");
    BottomMenuButton* upgrade = Button("Upgrade");
    Press(shop);
    Frames(3);  // 0.05 s into its 0.15 s opening
    const float grown = Width(shop);
    EXPECT_GT(grown, shop->StartWidth());
    EXPECT_LT(grown, shop->preferredWidth);
    Press(upgrade);
    // Past the end of the shop button's opening: its closing has the last word all along.
    float last = grown;
    // The 3 frames before the second press and these 8 make 11, past the 9 frames the opening
    // would have needed. If the opening were still running, it would push the width up in one of
    // them and break the rule that each width is at most the last.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        EXPECT_LE(Width(shop), last) << "frame " << i;
        EXPECT_LT(Width(shop), shop->preferredWidth) << "frame " << i;
        last = Width(shop);
    }
    Frames(10);
    EXPECT_TRUE(IsClosed(shop));
    EXPECT_TRUE(IsOpen(upgrade));
}

TEST_F(BottomMenuTest, TheHighlightSlidesOverFromItsButtonAndThenFillsTheNewOne) {
    Frames(15);
    const float homeX = Pivot().Position().x;
    BottomMenuButton* upgrade = Button("Upgrade");
    Press(upgrade);
    // World positions are only as fresh as the last layout pass. Running one here, without
    // stepping a frame, shows where the press alone has put the highlight.
    Platform::UiSystem::Get().UpdateLayout();
    EXPECT_NEAR(Pivot().Position().x, homeX, 1.0f);  // where it was, not yet under its new button
    Frames(15);
    Platform::UiSystem::Get().UpdateLayout();
    const Platform::Rect pivotRect = bar->pivot->WorldBounds();
    const Platform::Rect buttonRect = upgrade->rectTransform->WorldBounds();
    // All four edges are compared, not just the centre, so the highlight must also have taken the
    // size of its new button.
    EXPECT_NEAR(pivotRect.xMin(), buttonRect.xMin(), 0.5f);
    EXPECT_NEAR(pivotRect.xMax(), buttonRect.xMax(), 0.5f);
    EXPECT_NEAR(pivotRect.yMin(), buttonRect.yMin(), 0.5f);
    EXPECT_NEAR(pivotRect.yMax(), buttonRect.yMax(), 0.5f);
}

TEST_F(BottomMenuTest, AfterDisablePanelTheHighlightMovesOnButStaysHidden) {
    Press(Button("Shop"));
    Frames(15);
    bar->DisablePanel();
    // ActiveSelf reads the highlight's own flag, so an inactive parent cannot account for the
    // result.
    EXPECT_FALSE(Pivot().ActiveSelf());
    EXPECT_TRUE(mainMenu->IsShown());
    Press(Button("Event"));
    Frames(15);
    EXPECT_EQ(Pivot().Parent(), &Button("Event")->Node());
    EXPECT_FALSE(Pivot().ActiveSelf());
    // A local x of 0 means the highlight sits centred on its new button: the move ran to its end
    // although the node was inactive.
    EXPECT_NEAR(Pivot().LocalPosition().x, 0, 0.01f);
}

// Horizontal offset of a page from its resting place, which is 0. The page must have a UiRect.
float X(const UI::Panels::UIPanel* page) {
    return page->GetComponent<Platform::UiRect>()->AnchoredPosition().x;
}

TEST_F(BottomMenuTest, APageComesInFromTheSideItsOrderSaysAndTheOldOneGoesOnceOutOfSight) {
    UI::Panels::UIPanel* shop = bar->shopPanel.Get();
    UI::Panels::UIPanel* event = bar->eventPanel.Get();
    ASSERT_TRUE(shop && event);
    // The signs in the rows below rest on this order: the shop comes before the main page and the
    // event page after it. If the template's order values changed, the test would stop here and
    // not fail on a puzzling offset.
    ASSERT_LT(shop->order, mainMenu->order);
    ASSERT_GT(event->order, mainMenu->order);
    struct Row {
        const char* button;
        UI::Panels::UIPanel* from;
        UI::Panels::UIPanel* to;
        float side;  // where the new page comes from: +1 the right, -1 the left
    };
    const Row rows[] = {
        {"Event", mainMenu, event, +1}, {"Shop", event, shop, -1}, {"Home", shop, mainMenu, +1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        Press(Button(row.button));
        Frames(5);
        EXPECT_TRUE(row.to->IsShown());
        EXPECT_TRUE(row.from->IsShown()) << "still in sight while it slides out";
        // Multiplying by side lets one check serve both directions. For the shop, side is -1: a
        // new page at x = -300 gives 300, and an old page at x = 200 gives -200.
        EXPECT_GT(X(row.to) * row.side, 1.0f);
        EXPECT_LT(X(row.from) * row.side, -1.0f) << "both move the same way";
        Frames(15);
        EXPECT_NEAR(X(row.to), 0, 0.01f);
        // The old page was still shown after 5 frames and must be gone after 20, so its hiding
        // belongs to the end of the slide and not to the press.
        EXPECT_FALSE(row.from->IsShown());
        EXPECT_FALSE(row.from->Node().ActiveSelf());
        EXPECT_EQ(bar->ActivePanel(), row.to);
    }
}

TEST_F(BottomMenuTest, APageLeftBehindWhenEveryTweenWasKilledGoesWithTheNextSwitch) {
    UI::Panels::UIPanel* inventory = bar->inventoryPanel.Get();
    UI::Panels::UIPanel* event = bar->eventPanel.Get();
    ASSERT_TRUE(inventory && event);
    Press(Button("Inventory"));
    Frames(3);
    Platform::Tweens::KillAll(false);  // as the finish of a won run does
    // Half a second passes to show that nothing else makes up for the lost end of the slide; the
    // main page stays shown until another switch.
    Frames(30);
    EXPECT_TRUE(mainMenu->IsShown()) << "its hide never came";
    Press(Button("Event"));
    Frames(30);
    // The switch to the event page starts from the inventory, so hiding only the page before it
    // would leave the main page up. Every leftover page has to go.
    EXPECT_FALSE(mainMenu->IsShown());
    EXPECT_FALSE(inventory->IsShown());
    EXPECT_TRUE(event->IsShown());
    EXPECT_NEAR(X(event), 0, 0.01f);
}

}  // namespace
