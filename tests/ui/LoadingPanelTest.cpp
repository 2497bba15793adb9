/*
 * Checks the loading screen from its first frame to the opened menu, along with the intro that
 * leads to it and the retry after a lost connection. The wait has two halves of startWaitTime
 * each: the first ends by asking for the first level, and the second ends in the menu once that
 * level is loaded. Tests change the panel's fields first, then call Adopt and step frames. The
 * fixture listens to the game's events, recording state changes and level requests, and can answer
 * a request at once.
 */
#include "game/EventManager.h"
#include "platform/core/Time.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "ui/PanelFixture.h"

#include <gmock/gmock.h>

#include <memory>

using Game::EventManager;
using Game::GameState;
using testing::ElementsAre;
using Change = std::pair<GameState, GameState>;

namespace {

class LoadingPanelTest : public TestSupport::PanelFixture {
protected:
    LoadingPanelTest() {
        WithGameManager();
        auto* bar = ui_->CreateChild("Bar")->AddComponent<Platform::Slider>();
        loading->slider = slider = bar;
        loading->loadingText = text = ui_->CreateChild("Percent")->AddComponent<Platform::TextLabel>();
        loading->loadingInfo = tip = ui_->CreateChild("Tip")->AddComponent<Platform::TextLabel>();
        // Subscribed before Adopt, so even the first change, from None to Loading, is recorded.
        EventManager::GameStateChanged.Subscribe(
            this, [this](GameState a, GameState b) { changes.emplace_back(a, b); });
        EventManager::ReadyForFirstLevel.Subscribe(this, [this] {
            ++ready;
            // Answers from inside the request, as a level that loads instantly would; tests clear
            // instantLevel to hold the answer back.
            if (instantLevel) EventManager::OnLevelLoaded();
        });
    }

    Platform::Slider* slider;
    Platform::TextLabel* text;
    Platform::TextLabel* tip;
    std::vector<Change> changes;
    int ready = 0;
    bool instantLevel = true;
};

TEST_F(LoadingPanelTest, TenSecondsPerHalfGiveFiftyPercentAtTenAndTheMenuAtTwenty) {
    loading->startWaitTime = 10;
    Adopt();
    Frames(1);
    EXPECT_TRUE(loading->IsShown());
    EXPECT_THAT(std::vector<std::string>({"Tip one", "Tip two"}), testing::Contains(tip->Text()));

    // At about 9.7 of 20 seconds the bar is at 48.3%, and the label drops the fraction.
    Frames(580);  // 9.7 s
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(text->Text(), "48%");
    Frames(20);  // 10.0 s
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(text->Text(), "50%");
    EXPECT_NEAR(slider->Value(), 0.5f, 0.01f);

    // 19.7 of 20 seconds gives 98%; the state must not change before the second half is full.
    Frames(580);  // 19.7 s
    EXPECT_EQ(game_->CurrentGameState(), GameState::Loading);
    EXPECT_EQ(text->Text(), "98%");
    Frames(20);  // 20.0 s
    EXPECT_EQ(text->Text(), "100%");
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Menu);
    EXPECT_THAT(changes, ElementsAre(Change{GameState::None, GameState::Loading},
                                     Change{GameState::Loading, GameState::Menu}));
    EXPECT_THAT(Shown(), ElementsAre("Menu", "TargetShoe"));
    EXPECT_EQ(ready, 1);
}

TEST_F(LoadingPanelTest, SlowFramesCountInFullTowardsTheWait) {
    // Frames of half a second each, five times the longest step game time takes: the wait
    // ends after about two of them per half, as the clock says, not after ten.
    loading->startWaitTime = 1;
    Adopt();
    Frames(1);
    // About 1.5 s by the clock: the first half of 1 s is over and the second is half done, giving
    // 50 + 25 = 75%.
    engine_.StepFrames(3, 0.5f);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(text->Text(), "75%");
    // Five slow frames count at most 0.1 s each in game time, about 0.5 s in all, while the clock
    // has passed the full 2 s wait.
    engine_.StepFrames(2, 0.5f);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(text->Text(), "100%");
    EXPECT_LT(Platform::Time::Now(), 1.0);  // the game's own time was capped all along
}

// Draws nothing; remembers the pictures it was asked to put on the GPU ahead of time.
class PreparingBackend : public Platform::RenderBackend {
public:
    void RenderFrame(Platform::RenderSystem&) override {}
    // Keeps the address of each texture for every call, so a picture prepared twice would show up
    // twice in the list.
    void PrepareTexture(const Platform::Texture& texture) override { prepared.push_back(&texture); }
    std::vector<const Platform::Texture*> prepared;
};

TEST_F(LoadingPanelTest, TheSecondHalfPutsEachPictureOfTheMenuOnTheGpuOnce) {
    // The atlas and the shoe belong to what the menu opens with. The other two belong to a panel
    // that stays closed and to a switched-off tab, and must not be prepared.
    Platform::Texture atlas(Platform::Image(4, 4)), shoe(Platform::Image(2, 2)), other(Platform::Image(2, 2)),
        tab(Platform::Image(2, 2));
    Platform::Sprite icon(&atlas), badge(&atlas), picture(&shoe), elsewhere(&other), inTab(&tab);
    // Two sprites of one atlas; a part of the menu switched off (another tab) and a panel the
    // menu does not open keep their pictures until they are first drawn.
    menu->Node().CreateChild("Icon")->AddComponent<Platform::UiImage>()->sprite = &icon;
    menu->Node().CreateChild("Bar")->CreateChild("Badge")->AddComponent<Platform::UiImage>()->sprite = &badge;
    Platform::SceneNode* later = menu->Node().CreateChild("OtherTab");
    later->CreateChild("Picture")->AddComponent<Platform::UiImage>()->sprite = &inTab;
    later->SetActive(false);
    target->Node().CreateChild("Shoe")->AddComponent<Platform::UiImage>()->sprite = &picture;
    menu->Node().CreateChild("Plain")->AddComponent<Platform::UiImage>();  // no sprite: nothing to upload
    success->Node().CreateChild("Result")->AddComponent<Platform::UiImage>()->sprite = &elsewhere;
    PreparingBackend backend;
    auto& render = engine_.GetSystem<Platform::RenderSystem>();
    // The backend is a local of this test while the engine belongs to the fixture and outlives it,
    // so the pointer is taken back at the end.
    render.SetBackend(&backend);

    loading->startWaitTime = 1;
    Adopt();
    Frames(60);
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(backend.prepared.empty());  // the first half draws the loading screen alone
    Frames(70);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Menu);
    // Matches exact contents in any order: the atlas appears once although two sprites use it.
    EXPECT_THAT(backend.prepared, testing::UnorderedElementsAre(&atlas, &shoe));
    render.SetBackend(nullptr);
}

TEST_F(LoadingPanelTest, NoWaitAsksForTheLevelAtOnceAndOpensTheMenuWithinTheFirstFrame) {
    loading->startWaitTime = 0;
    Adopt();
    Frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Menu);
    // The listeners hear the two changes in the order they happened.
    EXPECT_THAT(changes, ElementsAre(Change{GameState::None, GameState::Loading},
                                     Change{GameState::Loading, GameState::Menu}));
    EXPECT_THAT(Shown(), ElementsAre("Menu", "TargetShoe"));
    EXPECT_EQ(text->Text(), "");  // neither half drew a frame
}

// With no wait, the level is the only thing left to hold the menu back. Five seconds without an
// answer leave the state at Loading and the request count at 1, so the request is not repeated;
// one frame after the answer the menu opens.
TEST_F(LoadingPanelTest, TheMenuWaitsForTheLevelAsLongAsItTakes) {
    loading->startWaitTime = 0;
    instantLevel = false;
    Adopt();
    Frames(300);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Loading);
    EventManager::OnLevelLoaded();
    Frames(1);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Menu);
    EXPECT_TRUE(loading->IsLevelLoaded());
}

TEST_F(LoadingPanelTest, ARoutineEndingInTheMenuChangesNoState) {
    loading->startWaitTime = 0.5f;
    Adopt();
    Frames(1);
    // Only one frame of the 0.5 s first half has passed, so the ended routine never asked for a
    // level. The single request counted below comes from the second showing.
    game_->OpenMenu();     // hides the loading panel, which ends its routine
    loading->ShowPanel();  // shown again by hand, outside the loading state
    changes.clear();
    // 1.5 s, enough for both halves of 0.5 s to finish while the state is already Menu.
    Frames(90);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(text->Text(), "100%");
}

TEST_F(LoadingPanelTest, TheIntroMovesOnToLoadingAfterOneSecondOfGameTime) {
    // A long wait keeps the loading screen from reaching the menu during the test.
    loading->startWaitTime = 100;
    Adopt();
    Frames(1);
    game_->ChangeCurrentGameState(GameState::Intro);
    EXPECT_TRUE(intro->IsShown());
    // Two real seconds pass with game time stopped, and the intro must not move on. Then 55 frames
    // make 0.92 s of game time, still short of one second, and ten more make 1.08 s.
    Platform::Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Intro);
    Platform::Time::SetTimeScale(1);
    Frames(55);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Intro);
    Frames(10);
    EXPECT_EQ(game_->CurrentGameState(), GameState::Loading);
}

TEST_F(LoadingPanelTest, TheRetryButtonRepeatsTheConnectivityCheck) {
    loading->startWaitTime = 0;
    Adopt();
    Frames(1);
    internet_->SetOnline(false);
    start->Press();
    EXPECT_EQ(game_->CurrentGameState(), GameState::NoConnection);
    EXPECT_THAT(Shown(), ElementsAre("NoConnection"));
    // Still offline, so the retry leaves the state as it was; only the press after the connection
    // returns opens the menu and clears the pending retry.
    retry->Press();
    EXPECT_EQ(game_->CurrentGameState(), GameState::NoConnection);
    internet_->SetOnline(true);
    retry->Press();
    EXPECT_EQ(game_->CurrentGameState(), GameState::Menu);
    EXPECT_FALSE(game_->IsConnectionRetryPending());
}

// A missing tip must not hold up loading: the error names the field, the label stays empty and the
// menu still opens.
TEST_F(LoadingPanelTest, AnEmptyTipListIsReportedAndLeavesTheTipAlone) {
    loading->loadingInfos.clear();
    loading->startWaitTime = 0;
    Adopt();
    Frames(2);
    EXPECT_TRUE(ErrorMentions({"Loading", "loadingInfos"}));
    EXPECT_EQ(tip->Text(), "");
    EXPECT_EQ(game_->CurrentGameState(), GameState::Menu);
}

}  // namespace
