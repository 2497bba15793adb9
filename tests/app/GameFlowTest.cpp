// The whole loop on the real game scene, headless, as a player goes through it: every
// screen is left by tapping its own button through the input layer, and the run is
// steered by the built-in player's finger.
#include "app/AutoPlayer.h"
#include "economy/CurrencyManager.h"
#include "game/GameManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/store/PrefStore.h"
#include "retention/RateUsPanel.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

#include <vector>

using Game::GameManager;
using Game::GameState;

namespace {

class GameFlowTest : public TestSupport::ShippedGameFixture {
protected:
    void Load() {
        player_ = std::make_unique<App::AutoPlayer>(engine_);
        player_->leaveWithoutButtons = false;
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        Game::EventManager::GameStateChanged.Subscribe(
            &states_, [this](GameState, GameState now) { states_.push_back(now); });
    }
    // Plays until the game reaches `state` after `afterIndex` state changes, or the time runs out.
    bool PlayUntil(GameState state, float seconds, size_t afterIndex = 0) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            for (size_t i = afterIndex; i < states_.size(); ++i)
                if (states_[i] == state) return true;
            player_->BeforeFrame();
            engine_.Step(1.0f / 60.0f);
        }
        return false;
    }
    float Gold() const {
        auto* currencies = Casual::Scripts::CurrencyManager::instance;
        return currencies ? currencies->GetCurrencyValue(Casual::Scripts::CurrencyManager::CurrencyType::Gold)
                          : -1.0f;
    }

    std::unique_ptr<App::AutoPlayer> player_;
    std::vector<GameState> states_;
};

TEST_F(GameFlowTest, AWonRunIsClaimedAndTheMenuOffersTheNextLevel) {
    Load();
    // The first menu shows within three seconds of the start.
    ASSERT_TRUE(PlayUntil(GameState::Menu, 3.0f));
    ASSERT_TRUE(PlayUntil(GameState::Gameplay, 5.0f));
    ASSERT_TRUE(PlayUntil(GameState::FinishSuccess, 90.0f));
    const float goldBeforeClaim = Gold();
    const size_t resultAt = states_.size();
    ASSERT_TRUE(PlayUntil(GameState::Menu, 15.0f, resultAt));

    EXPECT_EQ(states_, (std::vector<GameState>{GameState::Loading, GameState::Menu, GameState::Gameplay,
                                               GameState::FinishSuccess, GameState::Menu}));
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
    // The claim paid the base reward times a multiplier of at least 1.
    EXPECT_GE(Gold() - goldBeforeClaim, 100.0f);
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
}

TEST_F(GameFlowTest, AnObstacleMetWithoutAttachmentLosesAtOnceAndRetryKeepsTheLevel) {
    Save::LevelSaveData::SetLevel(3);  // a level with obstacles
    Load();
    player_->hitObstacles = true;
    int finishes = 0;
    Game::EventManager::FinishStage.Subscribe(&finishes, [&] { ++finishes; });
    ASSERT_TRUE(PlayUntil(GameState::Gameplay, 8.0f));
    ASSERT_TRUE(PlayUntil(GameState::FinishFail, 90.0f))
        << Platform::EnumName(GameManager::Instance()->CurrentGameState());
    // Lost on the track: the finish line was never reached.
    EXPECT_EQ(finishes, 0);
    const size_t failAt = states_.size();
    ASSERT_TRUE(PlayUntil(GameState::Menu, 10.0f, failAt));
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 3);
    ASSERT_TRUE(PlayUntil(GameState::Gameplay, 5.0f, failAt));
}

TEST_F(GameFlowTest, TheRatingRequestAfterTheSecondWinIsClosedByItsOwnButtonAndPlayGoesOn) {
    Load();
    auto* rating = engine_.MainScene().Container().GetComponentInChildren<Game::RateUsPanel>(true);
    ASSERT_NE(rating, nullptr);
    bool shown = false;
    rating->OnPanelShown.Subscribe(&shown, [&] { shown = true; });
    int runs = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t from = states_.size();
        ASSERT_TRUE(PlayUntil(GameState::Gameplay, 20.0f, from)) << "run " << i + 1;
        ++runs;
        ASSERT_TRUE(PlayUntil(GameState::FinishSuccess, 90.0f, from));
        if (i < 2) {
            EXPECT_FALSE(shown) << "shown before the second win's return";
        }
    }
    // Asked on the way back from the second win, answered without a rating, never again.
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(rating->IsShown());
    EXPECT_EQ(Platform::PrefStore::Current().GetInt(Game::RateUsPanel::IsReviewChecked, 0), 1);
    for (const std::string& event : analytics_->DesignNames())
        EXPECT_EQ(event.find("StarRated"), std::string::npos);
}

}  // namespace
