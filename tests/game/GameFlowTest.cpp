#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/HapticManager.h"
#include "platform/store/PrefStore.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

using namespace Game;
using Platform::ProgressionStatus;

namespace {

class GameFlowTest : public TestSupport::GameFixture {
protected:
    GameFlowTest() {
        settings_.checkInternetConnection = true;
        auto tree = std::make_unique<Platform::SceneNode>("Game");
        gameplay_ = tree->AddComponent<GameplayController>();
        manager_ = tree->AddComponent<GameManager>();
        manager_->gameplayController = gameplay_;
        manager_->gameSettings = &settings_;
        // The references are wired while the tree is still outside the scene, so both components
        // find them set once the scene takes the tree in.
        engine_.MainScene().Adopt(std::move(tree));
        EventManager::GameStateChanged.Subscribe(
            this, [this](GameState a, GameState b) { changes_.emplace_back(a, b); });
        EventManager::GameplayStarted.Subscribe(this, [this] { ++started_; });
        EventManager::GameplayFinished.Subscribe(this, [this](bool s) { finished_.push_back(s); });
        // The handlers above are already in place, so this frame's change from None to Loading is
        // the first entry in the list.
        Frames(1);  // first frame: Loading
    }
    void ToMenu() {
        manager_->OpenMenu();
        // Drops the changes that led to the menu, so a test sees only what it causes itself.
        changes_.clear();
    }

    GameSettings settings_;
    GameManager* manager_;
    GameplayController* gameplay_;
    std::vector<std::pair<GameState, GameState>> changes_;
    std::vector<bool> finished_;
    int started_ = 0;
};

TEST_F(GameFlowTest, StartsInNoneAndEntersLoadingOnTheFirstFrame) {
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_[0], std::make_pair(GameState::None, GameState::Loading));
    EXPECT_EQ(analytics_->InitializeCount(), 1);
    EXPECT_EQ(GameManager::Instance(), manager_);
}

TEST_F(GameFlowTest, RequestingTheCurrentStateChangesNothing) {
    ToMenu();
    bool called = false;
    manager_->ChangeCurrentGameState(GameState::Menu, [&] { called = true; });
    // With no level controller in this scene a rebuild would log an error, and its absence shows
    // that the call stopped early.
    manager_->ReturnMenu();  // would rebuild the level if it changed the state
    EXPECT_TRUE(changes_.empty());
    EXPECT_FALSE(called);
    EXPECT_FALSE(ErrorMentions({"no level controller"}));
}

TEST_F(GameFlowTest, OnlineTapStartsTheRunWithGameplayStartedBeforeTheStateChange) {
    ToMenu();
    GameState stateWhenStarted = GameState::None;
    // The variable's own address serves as the subscriber. The handler reads the state at the
    // moment of the event, and it must still be Menu.
    EventManager::GameplayStarted.Subscribe(&stateWhenStarted,
                                            [&] { stateWhenStarted = manager_->CurrentGameState(); });
    manager_->CheckConnectionAndStartGameplay();
    EXPECT_EQ(manager_->CurrentGameState(), GameState::Gameplay);
    EXPECT_EQ(stateWhenStarted, GameState::Menu);
    EXPECT_TRUE(gameplay_->IsActive());
    ASSERT_EQ(analytics_->Progressions().size(), 1u);
    EXPECT_EQ(analytics_->Progressions()[0], (Platform::ProgressionRecord{ProgressionStatus::Start, "1"}));
}

TEST_F(GameFlowTest, OfflineWithTheCheckOffStartsNormally) {
    settings_.checkInternetConnection = false;
    internet_->SetOnline(false);
    ToMenu();
    manager_->CheckConnectionAndStartGameplay();
    EXPECT_EQ(manager_->CurrentGameState(), GameState::Gameplay);
}

TEST_F(GameFlowTest, OfflineTapsRetryEveryThreeRealSecondsUntilBackOnlineThenWaitInTheMenu) {
    internet_->SetOnline(false);
    ToMenu();
    engine_.Time().timeScale = 0;  // the retry ignores the time scale
    manager_->CheckConnectionAndStartGameplay();
    Frames(60);
    manager_->CheckConnectionAndStartGameplay();  // a second tap restarts the 3 s wait
    EXPECT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_[0], std::make_pair(GameState::Menu, GameState::NoConnection));
    EXPECT_EQ(started_, 0);
    // Back online 120 frames before the first wait would have run out. If that old timer were
    // still alive it would fire inside the next 150 frames and return to the menu too early.
    internet_->SetOnline(true);
    // The second tap came at frame 60, so its 180 frame wait ends at 240. This stops at 210, past
    // the first tap's deadline of 180; the 31 frames after it reach 241.
    Frames(150);
    EXPECT_EQ(manager_->CurrentGameState(), GameState::NoConnection)
        << "the restarted timer has not fired yet";
    Frames(31);
    EXPECT_EQ(manager_->CurrentGameState(), GameState::Menu);
    EXPECT_FALSE(manager_->IsConnectionRetryPending());
    EXPECT_EQ(started_, 0) << "back online the player taps again";
}

TEST_F(GameFlowTest, TapOutsideTheMenuChangesNothing) {
    ToMenu();
    manager_->CheckConnectionAndStartGameplay();
    // Without a delay the result still arrives with the next frame, not inside the call.
    gameplay_->FinishGameplay(true);
    Frames(1);
    ASSERT_EQ(manager_->CurrentGameState(), GameState::FinishSuccess);
    changes_.clear();
    manager_->CheckConnectionAndStartGameplay();
    EXPECT_TRUE(changes_.empty());
}

// Saving the level and recording the progression happen inside the call, while the result waits
// for the delay. Leaving early during the delay therefore does not lose the level.
TEST_F(GameFlowTest, FinishCountsOnceRaisesTheLevelAtOnceAndEndsAfterTheDelay) {
    ToMenu();
    manager_->CheckConnectionAndStartGameplay();
    std::vector<std::string> order;
    EventManager::GameplayFinished.Subscribe(&order, [&](bool) { order.push_back("finished"); });
    gameplay_->FinishGameplay(true, 2, [&] { order.push_back("onFinished"); });
    gameplay_->FinishGameplay(false);  // a second finish in the same run is ignored
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    ASSERT_EQ(analytics_->Progressions().size(), 2u);
    // The record names the level that was played, 1, although the saved level is already 2.
    EXPECT_EQ(analytics_->Progressions()[1], (Platform::ProgressionRecord{ProgressionStatus::Complete, "1"}));
    // Two seconds are 120 frames: nothing after 119, everything on the next one, with the caller's
    // callback ahead of the event.
    Frames(119);
    EXPECT_TRUE(finished_.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"onFinished", "finished"}));
    EXPECT_EQ(finished_, std::vector<bool>{true});
    EXPECT_EQ(manager_->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(haptics_->Played(), std::vector<Platform::HapticPattern>{Platform::HapticPattern::Success});
}

TEST_F(GameFlowTest, FinishWithoutARunAndSkipLeaveNoProgressionEvent) {
    // No run is active, so this is ignored. The level check below would read 3 if it had counted
    // as well as the skip.
    gameplay_->FinishGameplay(true);
    Frames(2);
    EXPECT_TRUE(finished_.empty());
    gameplay_->SkipLevel();
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    EXPECT_TRUE(analytics_->Progressions().empty());
}

// Level 1 is the floor. The success result is raised inside the call, with no frame in between.
TEST_F(GameFlowTest, PreviousLevelAtOneStaysAtOneAndStillShowsSuccess) {
    gameplay_->PrevLevel();
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
    EXPECT_EQ(finished_, std::vector<bool>{true});
    EXPECT_EQ(manager_->CurrentGameState(), GameState::FinishSuccess);
}

TEST_F(GameFlowTest, DeviceSettingsReadOnlyAStoredOneAsOnAndWriteOnlyChanges) {
    auto& prefs = Platform::PrefStore::Current();
    EXPECT_TRUE(GameManager::IsVibrationEnabled());
    EXPECT_TRUE(GameManager::IsAudioEnabled());
    // A missing key already reads as on, so this is no change and the key stays absent.
    GameManager::SetIsVibrationEnabled(true);
    EXPECT_FALSE(prefs.HasKey("IsVibrationEnabled")) << "setting the current value writes nothing";
    // Only a stored 1 counts as on: 2 reads as off, and the haptic call below must then play
    // nothing.
    prefs.SetInt("IsVibrationEnabled", 2);
    EXPECT_FALSE(GameManager::IsVibrationEnabled());
    HapticManager::Haptic(HapticType::LightImpact);
    EXPECT_TRUE(haptics_->Played().empty());
    GameManager::SetIsAudioEnabled(false);
    EXPECT_FALSE(GameManager::IsAudioEnabled());
}

}  // namespace
