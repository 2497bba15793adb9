// The main page's once-a-second tick: at once on every activation, then every real second,
// whatever the game's time scale, and never while the page is off.
#include "platform/core/Time.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiRect.h"
#include "support/GameFixture.h"
#include "ui/menu/MainMenu.h"

namespace {

class MainMenuTest : public TestSupport::GameFixture {
protected:
    MainMenuTest() {
        page = Node("MainMenu");
        page->SetActive(false);
        page->AddComponent<Platform::UiRect>();
        page->AddComponent<Platform::FadeGroup>();
        menu = page->AddComponent<UI::Panels::MainMenu>();
        menu->onMainMenuUpdatePerSecond.Subscribe(this, [this] { ++ticks; });
    }
    ~MainMenuTest() override { Platform::Time::SetTimeScale(1); }
    // Frames of a quarter second: whole seconds fall on frame ends exactly.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s * 4), 0.25f); }

    Platform::SceneNode* page;
    UI::Panels::MainMenu* menu;
    int ticks = 0;
};

TEST_F(MainMenuTest, TicksAtOnceThenEveryRealSecondEvenWhilePaused) {
    Platform::Time::SetTimeScale(0);
    page->SetActive(true);
    EXPECT_EQ(ticks, 1);
    Seconds(0.75f);
    EXPECT_EQ(ticks, 1);
    Seconds(0.5f);
    EXPECT_EQ(ticks, 2);
    Seconds(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(MainMenuTest, EachReturnToThePageTicksAtOnceAndLeavingItStopsTheTicks) {
    page->SetActive(true);
    Seconds(0.5f);
    menu->HidePanel();
    Seconds(3);
    EXPECT_EQ(ticks, 1);
    menu->ShowPanel();
    EXPECT_EQ(ticks, 2);
    Seconds(0.5f);
    EXPECT_EQ(ticks, 2);  // a fresh second, not the rest of the old one
    Seconds(0.75f);
    EXPECT_EQ(ticks, 3);
}

TEST_F(MainMenuTest, SwitchingOnlyThePageComponentOffAndOnKeepsOneTickASecond) {
    page->SetActive(true);
    menu->SetEnabled(false);
    menu->SetEnabled(true);
    const int afterReenable = ticks;
    Seconds(3.25f);
    EXPECT_EQ(ticks, afterReenable + 3);
}

}  // namespace
