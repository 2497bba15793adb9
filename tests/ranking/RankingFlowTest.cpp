// A won run on the shipped scene, through pointer events only: the reward, the climb, its
// continue button and the menu; then the board opened from the menu shows the new rank. A
// lost run shows no climb.
#include "app/AutoPlayer.h"
#include "ranking/RankingFixture.h"
#include "save/LevelSaveData.h"
#include "ui/UIManager.h"
#include "ui/result/FinishSuccessPanel.h"

namespace {

using Game::GameState;
using UI::Leaderboard::RankPrefKeys;

// Drives the game in two ways: PlayUntil lets the autoplayer act before each frame, while
// WaitUntil and Seconds only let time pass, so the test's own taps are the only input. The tests
// use the first to reach a result state, then either take over the screens themselves or let the
// autoplayer go on to the menu.
class RankingFlowTest : public TestSupport::RankingFixture {
protected:
    void SetUp() override {
        // LoadGame never calls BeforeFrame, so the autoplayer stays idle until the first
        // PlayUntil. Tests that don't care how the result screen is left set leaveWithoutButtons
        // back to true.
        player_ = std::make_unique<App::AutoPlayer>(engine_);
        player_->leaveWithoutButtons = false;
        LoadGame();
    }
    GameState State() const { return Manager().CurrentGameState(); }
    // The autoplayer plays the run; the screens after it are left to the test.
    bool PlayUntil(GameState state, float seconds) {
        // Seconds become frames at 60 a second, so 120 gives at most 7200. The state is checked
        // before each turn: a state already reached plays no frame, and the autoplayer gets no
        // turn in the state waited for.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && State() != state; ++frame) {
            player_->BeforeFrame();
            Frames(1);
        }
        return State() == state;
    }
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) Frames(1);
        // Asks once more after the loop, so a condition that comes true on the very last frame
        // still counts.
        return done();
    }
    UI::Panels::FinishSuccessPanel& Success() {
        auto* ui = engine_.MainScene().Container().GetComponentInChildren<UI::Panels::UIManager>();
        return *dynamic_cast<UI::Panels::FinishSuccessPanel*>(ui->finishSuccessPanel.Get());
    }

    std::unique_ptr<App::AutoPlayer> player_;
};

TEST_F(RankingFlowTest, AWonRunClimbsAfterTheClaimAndItsContinueButtonReturnsToTheMenu) {
    // The argument is the rank to return when none is stored, as for this new player. Later reads
    // pass 0 because the climb has stored a rank by then.
    const int startRank = RankPrefKeys::GetPlayerRank(ranks_->playerStartRank);
    ASSERT_TRUE(PlayUntil(GameState::FinishSuccess, 120));
    player_->BeforeFrame();  // it notes the run's result; the screens are left to the test
    ASSERT_EQ(player_->Results().size(), 1u);
    const int percent = player_->Results().back().percent;
    auto& claim = *Success().rewardMultiplier->claimButton;
    // Once the panel's parts have popped in.
    ASSERT_TRUE(WaitUntil([&] { return claim.IsActiveAndEnabled(); }, 5));
    Seconds(2.5f);
    Tap(claim.Node());
    ASSERT_TRUE(WaitUntil([&] { return board_->IsShown(); }, 5)) << "the climb follows the payout";
    EXPECT_EQ(State(), GameState::FinishSuccess) << "the result state lasts until the climb is left";
    // Read while the board is still climbing: the new rank is stored ahead of the animation, and
    // the row must arrive at this same number further down.
    const int endRank = RankPrefKeys::GetPlayerRank(0);
    EXPECT_LT(endRank, startRank);
    // The run's own success rate: at 50 per cent or more, more than the lower bound.
    EXPECT_FLOAT_EQ(board_->GetComponent<UI::Leaderboard::SuccessClimb>()->LastSuccessRate(),
                    static_cast<float>(percent) / 100.0f);
    // A smaller rank is a better one, so the gain is start minus end: going from 60 to 52 would be
    // a gain of 8.
    EXPECT_GT(startRank - endRank, ranks_->rankIncrease.x);

    ASSERT_TRUE(WaitUntil([&] { return board_->IsFinished(); }, 20));
    EXPECT_EQ(board_->player->rank, endRank);
    EXPECT_EQ(State(), GameState::FinishSuccess);
    Tap(board_->continueButton->Node());
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_FALSE(board_->Node().ActiveInHierarchy());

    Seconds(1);
    Tap("UICanvas/MenuPanel/Top/LeaderboardButton");
    EXPECT_TRUE(board_->Node().ActiveInHierarchy());
    EXPECT_EQ(board_->player->rank, endRank);
    // The same button now only closes the board. No result is waiting behind it, so the state
    // stays Menu.
    Tap(board_->continueButton->Node());
    EXPECT_FALSE(board_->Node().ActiveInHierarchy());
    EXPECT_EQ(State(), GameState::Menu);
}

TEST_F(RankingFlowTest, TheBuiltInPlayerPassesAClimbThatEndsInAPromotionByItsButtons) {
    // Rank 2 leaves a single place to climb, so the won run ends on first place. It is stored
    // before the board's first showing, which reads the store.
    RankPrefKeys::SetPlayerRank(2);
    ASSERT_TRUE(PlayUntil(GameState::Gameplay, 10));
    ASSERT_TRUE(PlayUntil(GameState::FinishSuccess, 120));
    bool promoted = false;
    // Allows a minute of frames. The promotion is noted on every frame because its panel is gone
    // again by the time the menu is back.
    for (int frame = 0; frame < 60 * 60 && State() != GameState::Menu; ++frame) {
        player_->BeforeFrame();
        Frames(1);
        promoted = promoted || leagueUp_->IsShown();
    }
    EXPECT_TRUE(promoted);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(RankPrefKeys::GetLeague(), 1);
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), ranks_->playerStartRank);
    EXPECT_FALSE(board_->Node().ActiveInHierarchy());
}

TEST_F(RankingFlowTest, ALostRunShowsNoClimb) {
    Save::LevelSaveData::SetLevel(3);
    // The scene is loaded afresh so that it starts with the level just stored. The autoplayer is
    // tied to the engine, not the scene, and is kept.
    engine_.MainScene().Clear();
    Frames(1);
    LoadGame();
    player_->hitObstacles = true;
    player_->leaveWithoutButtons = true;
    ASSERT_TRUE(PlayUntil(GameState::FinishFail, 120));
    ASSERT_TRUE(PlayUntil(GameState::Menu, 20));
    // Stronger than asking whether the board is shown now: a board that had opened and closed on
    // the way would be initialised.
    EXPECT_FALSE(board_->IsInit()) << "the board was never shown";
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(ranks_->playerStartRank), ranks_->playerStartRank);
}

TEST_F(RankingFlowTest, WithTheLeaderboardSwitchedOffAWonRunGoesStraightToTheMenu) {
    Game::GameSettings settings;
    settings.isLeaderboardActive = false;
    // The manager is handed the address of a local object, so the pointer is cleared at the end,
    // before settings goes out of scope.
    Manager().gameSettings = &settings;
    player_->leaveWithoutButtons = true;
    ASSERT_TRUE(PlayUntil(GameState::FinishSuccess, 120));
    ASSERT_TRUE(PlayUntil(GameState::Menu, 20));
    EXPECT_FALSE(board_->IsInit());
    Manager().gameSettings = nullptr;
}

}  // namespace
