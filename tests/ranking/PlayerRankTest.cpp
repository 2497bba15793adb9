// The player's rank and points on the shipped scene: first launch, what a climb stores and
// when, first place with its league rise, and the last league.
#include "ranking/RankingFixture.h"

#include <vector>

namespace {

using UI::Leaderboard::RankPrefKeys;

class PlayerRankTest : public TestSupport::RankingFixture {
protected:
    void SetUp() override { LoadGame(); }
    // The rank system reads the store again, as the board's first showing makes it do.
    void Store(int rank, int points, int league = 0) {
        RankPrefKeys::SetPlayerRank(rank);
        RankPrefKeys::SetPlayerScore(points);
        RankPrefKeys::SetLeague(league);
        ranks_->Init();
    }
};

TEST_F(PlayerRankTest, ANewPlayerStartsOnTheStartRankWithFiftyPoints) {
    EXPECT_EQ(ranks_->CurrentRank(), ranks_->playerStartRank);
    EXPECT_EQ(ranks_->PlayerScore(), 50);
    EXPECT_EQ(leagues_->CurrentLeague(), 0);
}

TEST_F(PlayerRankTest, ARateOfZeroWinsExactlyTheLowerBoundsAndStoresThemBeforeTheBoardMoves) {
    const int start = ranks_->CurrentRank();
    bool finished = false;
    ranks_->UpdateLeaderboard(0, [&] { finished = true; });
    // Nothing has been animated yet: a game closed now keeps the new values.
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), start - ranks_->rankIncrease.x);
    EXPECT_EQ(RankPrefKeys::GetPlayerScore(), 50 + ranks_->scoreIncrease.x);
    EXPECT_TRUE(board_->IsShown());
    EXPECT_TRUE(board_->IsClimbing());

    // Closed mid-climb and started again: the stored values are the ones a new game reads.
    Seconds(1.2f);
    UI::Leaderboard::PlayerRankSystem reloaded;
    reloaded.Init();
    EXPECT_EQ(reloaded.CurrentRank(), start - ranks_->rankIncrease.x);
    EXPECT_EQ(reloaded.PlayerScore(), 50 + ranks_->scoreIncrease.x);

    UntilClimbEnds();
    EXPECT_TRUE(board_->IsFinished());
    EXPECT_FALSE(finished) << "the board waits for its continue button";
    Tap(board_->continueButton->Node());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(board_->Node().ActiveInHierarchy());
}

TEST_F(PlayerRankTest, AGainPastFirstPlaceEndsOnItRaisesTheLeagueResetsTheRankAndKeepsThePoints) {
    Store(3, 400);
    int firstPlaces = 0;
    board_->OnReachFirstPlace.Subscribe(&firstPlaces, [&] { ++firstPlaces; });
    bool finished = false;
    ranks_->UpdateLeaderboard(1, [&] { finished = true; });
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), 1);
    const int points = RankPrefKeys::GetPlayerScore();
    EXPECT_GT(points, 400);

    UntilClimbEnds();
    EXPECT_EQ(firstPlaces, 1) << "only the newest climb ends";
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), ranks_->playerStartRank);
    EXPECT_EQ(ranks_->CurrentRank(), ranks_->playerStartRank);
    EXPECT_EQ(RankPrefKeys::GetPlayerScore(), points);
    EXPECT_EQ(RankPrefKeys::GetLeague(), 1);
    EXPECT_EQ(leagues_->CurrentLeague(), 1);

    // The promotion shows league 0 to league 1; its continue button comes after half a second.
    ASSERT_TRUE(leagueUp_->IsShown());
    EXPECT_EQ(leagueUp_->oldLeagueIcon->sprite, leagues_->leagueData[0].leagueIcon);
    EXPECT_EQ(leagueUp_->newLeagueIcon->sprite, leagues_->leagueData[1].leagueIcon);
    EXPECT_EQ(leagueUp_->newLeagueName->text, "Silver League");
    EXPECT_FALSE(leagueUp_->continueButton->Node().ActiveInHierarchy());
    EXPECT_FALSE(board_->closeButton->ActiveInHierarchy());
    Seconds(0.6f);
    ASSERT_TRUE(leagueUp_->continueButton->Node().ActiveInHierarchy());
    EXPECT_FALSE(finished);
    Tap(leagueUp_->continueButton->Node());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(board_->Node().ActiveInHierarchy());

    // Opened again from the menu, the board shows the new league and the rank it went back to.
    EXPECT_EQ(leagues_->leagueIcon->sprite, leagues_->leagueData[0].leagueIcon);
    Tap("UICanvas/MenuPanel/Top/LeaderboardButton");
    EXPECT_EQ(leagues_->leagueIcon->sprite, leagues_->leagueData[1].leagueIcon);
    EXPECT_EQ(leagues_->leagueNameText->text, "Silver League");
    EXPECT_EQ(board_->player->rank, ranks_->playerStartRank);
    EXPECT_EQ(board_->player->score, points);
    Seconds(2.5f);
    EXPECT_EQ(RankPrefKeys::GetLeague(), 1) << "showing the reset rank is no first place";
    EXPECT_TRUE(board_->IsFinished());
}

TEST_F(PlayerRankTest, FirstPlaceInTheLastLeagueChangesNothingAndFinishesTheBoardAtOnce) {
    const int last = static_cast<int>(leagues_->leagueData.size()) - 1;
    ASSERT_EQ(last, 5);
    Store(2, 900, last);
    // The league is read when the scene starts; a fresh scene reads the stored last league.
    engine_.MainScene().Clear();
    Frames(1);
    LoadGame();
    ASSERT_EQ(leagues_->CurrentLeague(), last);
    bool finished = false;
    ranks_->UpdateLeaderboard(1, [&] { finished = true; });
    UntilClimbEnds();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(leagueUp_->IsShown());
    EXPECT_EQ(RankPrefKeys::GetLeague(), last);
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), ranks_->playerStartRank);
    EXPECT_FALSE(board_->Node().ActiveInHierarchy());
}

TEST_F(PlayerRankTest, SetRankWithoutInitLeavesTheNextClimbStartingFromTheRankInMemory) {
    // Built once already: the board's first showing reloads the store itself.
    board_->ShowPanel();
    Store(60, 100);
    ranks_->SetRank(5);
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), 5);
    EXPECT_EQ(ranks_->CurrentRank(), 60);
    ranks_->UpdateLeaderboard(0);
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), 60 - ranks_->rankIncrease.x);
    EXPECT_EQ(board_->player->rank, 60);
}

TEST_F(PlayerRankTest, AStoredLeaguePastTheListIsReportedAndReadAsTheLastOne) {
    RankPrefKeys::SetLeague(40);
    engine_.MainScene().Clear();
    Frames(1);
    LoadGame();
    EXPECT_EQ(leagues_->CurrentLeague(), 5);
    EXPECT_EQ(leagues_->leagueIcon->sprite, leagues_->leagueData[5].leagueIcon);
}

TEST_F(PlayerRankTest, AFullLeagueTakesFifteenToTwentyFiveWonRuns) {
    // Runs the autoplayer wins score 50 to 100 per cent; each rate is tried over a league.
    for (const float rate : {0.5f, 0.75f, 1.0f}) {
        Store(ranks_->playerStartRank, 50);
        int runs = 0;
        while (ranks_->CurrentRank() > 1 && runs < 100) {
            ranks_->UpdateLeaderboard(rate);
            ++runs;
        }
        EXPECT_GE(runs, 15) << "rate " << rate;
        EXPECT_LE(runs, 25) << "rate " << rate;
    }
}

}  // namespace
