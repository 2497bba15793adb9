#include "game/EventManager.h"
#include "platform/core/Time.h"
#include "ui/PanelFixture.h"

#include <gmock/gmock.h>

using Game::EventManager;
using Game::GameState;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Names = std::vector<std::string>;

namespace {

class UIManagerTest : public TestSupport::PanelFixture {
protected:
    // Up and through the first frame, without a game manager: the state changes come from
    // the test.
    void Live() {
        Adopt();
        Frames(1);
        log.clear();
    }
    void Change(GameState from, GameState to) { EventManager::OnGameStateChanged(from, to); }
    // Into a run from the menu, so that every overlay is up before the change under test.
    void IntoRun() {
        Change(GameState::Loading, GameState::Menu);
        Change(GameState::Menu, GameState::Gameplay);
        log.clear();
    }
};

struct StateRow {
    GameState state;
    Names shown;
};

TEST_F(UIManagerTest, EachStateOpensItsPanelAndSetsTheOverlays) {
    // Coming from a run: the gameplay, currency and target-shoe panels are up before each change.
    const StateRow rows[] = {
        {GameState::None, {}},
        {GameState::Loading, {"Loading"}},
        {GameState::Menu, {"Menu", "TargetShoe"}},
        {GameState::Gameplay, {"Gameplay", "Currency", "TargetShoe"}},
        {GameState::FinishSuccess, {"Success"}},
        {GameState::FinishFail, {"Fail"}},
        {GameState::NoConnection, {"NoConnection"}},
        {GameState::Intro, {"Intro"}},
    };
    Live();
    for (const StateRow& row : rows) {
        SCOPED_TRACE(Platform::EnumName(row.state));
        IntoRun();
        Change(GameState::Gameplay, row.state);
        EXPECT_THAT(Shown(), ElementsAreArray(row.shown));
    }
}

TEST_F(UIManagerTest, ShownPanelsHaveTheirNodeOnAndTakeInput) {
    Live();
    Change(GameState::Loading, GameState::Menu);
    ASSERT_TRUE(menu->IsShown());
    EXPECT_TRUE(menu->Node().ActiveSelf());
    EXPECT_TRUE(menu->CanvasGroup()->interactable);
    EXPECT_TRUE(menu->CanvasGroup()->blocksHits);
    EXPECT_FALSE(gameplay->Node().ActiveSelf());
    EXPECT_FALSE(gameplay->CanvasGroup()->interactable);
    EXPECT_FALSE(gameplay->CanvasGroup()->blocksHits);
}

TEST_F(UIManagerTest, EnteringARunHidesThenShowsTheTargetShoe) {
    Live();
    Change(GameState::Loading, GameState::Menu);
    std::vector<std::string> targetEvents;
    target->OnPanelHidden.Subscribe(this, [&] { targetEvents.push_back("hidden"); });
    target->OnPanelShown.Subscribe(this, [&] { targetEvents.push_back("shown"); });
    log.clear();
    Change(GameState::Menu, GameState::Gameplay);
    EXPECT_THAT(Shown(), ElementsAre("Gameplay", "Currency", "TargetShoe"));
    EXPECT_THAT(targetEvents, ElementsAre("hidden", "shown"));
    // Currency first, then the state panel after hiding the shown ones, then the target.
    EXPECT_THAT(log, ElementsAre("Currency show", "Menu hide", "TargetShoe hide", "Gameplay show",
                                 "TargetShoe show"));
}

TEST_F(UIManagerTest, OnlyShownPanelsAreHiddenAndTheCurrencyPanelAlwaysIs) {
    Live();
    Change(GameState::Loading, GameState::Menu);
    log.clear();
    Change(GameState::Menu, GameState::FinishSuccess);
    EXPECT_THAT(log, ElementsAre("Currency hide(faded)", "Menu hide", "TargetShoe hide", "Success show",
                                 "TargetShoe hide(faded)"));
}

TEST_F(UIManagerTest, TheIntroStaysUpThroughLaterStateChanges) {
    Live();
    Change(GameState::None, GameState::Intro);
    Change(GameState::Intro, GameState::Menu);
    Change(GameState::Menu, GameState::None);
    EXPECT_THAT(Shown(), ElementsAre("Intro"));
}

TEST_F(UIManagerTest, TheFirstFrameHidesEveryListedPanelButLeavesTheOpenedLoadingPanel) {
    WithGameManager();
    std::vector<std::string> hidden;
    for (UI::Panels::UIPanel* p : std::initializer_list<UI::Panels::UIPanel*>{
             menu, gameplay, success, fail, noConnection, target, loading, currency})
        p->OnPanelHidden.Subscribe(this, [&hidden, p] { hidden.push_back(p->Node().Name()); });
    Adopt();
    Frames(1);
    // The game manager's first frame enters Loading (the currency panel goes, faded, and the
    // loading panel opens); the forced hide that follows raises a hidden notification for
    // each of the six listed panels, shown or not, then the currency panel goes unfaded.
    EXPECT_THAT(hidden, ElementsAre("Currency", "Menu", "Gameplay", "Success", "Fail", "NoConnection",
                                    "TargetShoe", "Currency"));
    EXPECT_THAT(log, ElementsAre("Currency hide(faded)", "Menu hide", "Gameplay hide", "Success hide",
                                 "Fail hide", "TargetShoe hide", "Currency hide"));
    EXPECT_THAT(Shown(), ElementsAre("Loading"));
    EXPECT_EQ(game_->CurrentGameState(), GameState::Loading);
    // From now on the loading panel is one of the managed panels.
    ASSERT_EQ(manager_->AllPanels().size(), 7u);
    EXPECT_EQ(manager_->AllPanels().back().Get(), loading);
}

TEST_F(UIManagerTest, TheStartButtonClicksAndStartsTheRun) {
    WithGameManager();
    settings_.checkInternetConnection = false;
    Adopt();
    Frames(1);
    int clicks = 0;
    UI::Panels::ExtensionMethod::OnButtonClicked.Subscribe(this, [&] { ++clicks; });
    game_->OpenMenu();
    start->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Gameplay);
    EXPECT_THAT(Shown(), ElementsAre("Gameplay", "Currency", "TargetShoe"));
}

TEST_F(UIManagerTest, TheCoveredSwitchOpensThePanelWhileTheScreenIsCovered) {
    auto* cover = Panel<UI::Panels::FadePanel>("Cover");
    auto* image = ui_->CreateChild("Full")->AddComponent<Platform::UiImage>();
    cover->fullImage = image;
    manager_->fadePanel = cover;
    Live();
    float alphaAtSwitch = -1;
    double switchedAt = -1;
    manager_->OnGameStateFade(GameState::FinishFail, [&] {
        alphaAtSwitch = image->Alpha();
        switchedAt = Platform::Time::Now();
        EXPECT_FALSE(fail->IsShown());  // onComplete comes first
    });
    Frames(20);
    EXPECT_FALSE(fail->IsShown());
    Frames(12);  // past half a second
    EXPECT_NEAR(switchedAt, 1.0 / 60 + 0.5, 1.5 / 60);
    EXPECT_FLOAT_EQ(alphaAtSwitch, 1);
    EXPECT_TRUE(fail->IsShown());
}

}  // namespace
