/*
 * Plays the game scene inside the test process and checks how runs end and what they leave in the
 * save data. The fixture points the asset cache at the source assets, creates the player and loads
 * the scene; each test first asserts that the load worked, then steps frames until enough results
 * are in.
 */
#include "app/AutoPlayer.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "platform/core/SceneLoader.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

using Game::GameManager;
using Game::GameState;

namespace {

// The real game scene, played headless by the built-in player.
class AutoplayTest : public TestSupport::GameFixture {
protected:
    AutoplayTest() {
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        player_ = std::make_unique<App::AutoPlayer>(engine_);
        // Kept for the tests to check, because a fatal googletest assertion cannot be used in a
        // constructor.
        loaded_ = Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene());
    }
    // Plays until `runs` runs have ended (or a minute and a half of game time per run).
    void PlayRuns(size_t runs) {
        // At 60 steps a second this allows 5400 frames per run, or 43200 for eight. A run that
        // hangs therefore ends as a missing result, not as an endless loop.
        for (int frame = 0; frame < static_cast<int>(runs) * 90 * 60 && player_->Results().size() < runs;
             ++frame) {
            player_->BeforeFrame();
            engine_.Step(1.0f / 60.0f);
        }
    }
    std::unique_ptr<App::AutoPlayer> player_;
    bool loaded_ = false;
};

TEST_F(AutoplayTest, EveryAuthoredLevelIsWonByTheAutoplayer) {
    ASSERT_TRUE(loaded_);
    auto* levels = GameManager::Instance()->gameplayController->levelController.Get();
    ASSERT_NE(levels, nullptr);
    const size_t count = levels->levelData.size();
    ASSERT_GE(count, 8u);
    PlayRuns(count);
    ASSERT_EQ(player_->Results().size(), count);
    for (const auto& r : player_->Results()) EXPECT_TRUE(r.success) << App::AutoPlayer::Describe(r);
    // The saved level is the next one to play: after eight wins from level 1 it is 9.
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), static_cast<int>(count) + 1);
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
}

TEST_F(AutoplayTest, TheFirstLevelEndsInSuccessWithTheRunsMoney) {
    ASSERT_TRUE(loaded_);
    std::vector<bool> finished;
    Game::EventManager::GameplayFinished.Subscribe(&finished, [&](bool s) { finished.push_back(s); });
    PlayRuns(1);
    ASSERT_EQ(player_->Results().size(), 1u);
    const App::RunResult& r = player_->Results()[0];
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.level, 1);
    EXPECT_GE(r.percent, 50);
    // Comparing the whole list also proves that the event came exactly once.
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(GameManager::Instance()->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    EXPECT_EQ(analytics_->Progressions().back(),
              (Platform::ProgressionRecord{Platform::ProgressionStatus::Complete, "1"}));
}

}  // namespace
