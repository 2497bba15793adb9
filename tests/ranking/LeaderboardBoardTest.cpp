// The simulated board on the shipped scene: its first showing, climb set-ups that keep the
// rows' identities, the generated point list, and the climb's motion step by step.
#include "platform/core/Log.h"
#include "platform/ui/FadeGroup.h"
#include "ranking/RankingFixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using UI::Leaderboard::LeaderboardItem;
using UI::Leaderboard::LeaderboardPanel;
using UI::Leaderboard::PlayerRankData;
using UI::Leaderboard::RankPrefKeys;

// Loads the game before each test and takes snapshots of the board's rows, so that a test can
// compare them before and after a climb. Rows are the objects in leaderboardItems; slots are the
// places in leaderboardItemData that the rows come to rest on.
class LeaderboardBoardTest : public TestSupport::RankingFixture {
protected:
    void SetUp() override { LoadGame(); }

    std::vector<int> Ranks() const {
        std::vector<int> ranks;
        for (const auto& row : board_->leaderboardItems) ranks.push_back(row->rank);
        return ranks;
    }
    // Who each row is: its name, portrait and flag.
    static std::string Identity(const LeaderboardItem& row) {
        char pictures[64];
        // Sprites are told apart by address, so a row that gets another sprite object counts as
        // changed even if the picture looks the same.
        std::snprintf(pictures, sizeof pictures, " %p %p", static_cast<const void*>(row.playerIcon->sprite),
                      static_cast<const void*>(row.countryFlag->sprite));
        return row.nameText->text + pictures;
    }
    // The key is the row object, not its index. Two equal maps mean that each row kept its name
    // and pictures, but say nothing about the order of the rows.
    std::map<const LeaderboardItem*, std::string> Identities() const {
        std::map<const LeaderboardItem*, std::string> who;
        for (const auto& row : board_->leaderboardItems) who[row.Get()] = Identity(*row);
        return who;
    }
    // The value can be compared directly with a row's local y. Slot 0 is the top one and y falls
    // as the slot number rises.
    float SlotY(int slot) const { return board_->leaderboardItemData[static_cast<size_t>(slot)].position.y; }
};

TEST_F(LeaderboardBoardTest, ANewPlayerOpeningTheBoardSitsBetweenConsecutiveRanksWithPointsJustAround) {
    Tap("UICanvas/MenuPanel/Top/LeaderboardButton");
    ASSERT_TRUE(board_->Node().ActiveInHierarchy());
    EXPECT_TRUE(board_->IsFinished()) << "opened from the menu, the board can be left at once";
    EXPECT_TRUE(board_->closeButton->ActiveInHierarchy());
    const int rank = ranks_->playerStartRank;
    const int slot = board_->playerIndex;
    EXPECT_EQ(board_->player->rank, rank);
    EXPECT_EQ(board_->player->score, 50);
    EXPECT_EQ(board_->leaderboardItems[static_cast<size_t>(slot + 1)]->score, 49);
    const std::vector<int> ranks = Ranks();
    // Ranks count up from top to bottom and pass through the player's rank at the player's slot:
    // for rank 130 on slot 3, row 0 has 127 and row 4 has 131. The row covered by the player's own
    // carries the player's rank too.
    for (int i = 0; i < board_->RowCount(); ++i) EXPECT_EQ(ranks[static_cast<size_t>(i)], rank + i - slot);
    // Points rise toward the top, about 60 to 64 up there, and fall below the player.
    const int top = board_->leaderboardItems.front()->score;
    EXPECT_GE(top, 55);
    EXPECT_LE(top, 70);
    // Above the player (the row under the player's own is covered).
    for (int i = 0; i + 1 < slot; ++i)
        EXPECT_GE(board_->leaderboardItems[static_cast<size_t>(i)]->score,
                  board_->leaderboardItems[static_cast<size_t>(i + 1)]->score);
    // The player's row lies exactly over its slot.
    const Platform::Vec3 slotWorld = board_->content->Node().TransformPoint(
        board_->leaderboardItemData[static_cast<size_t>(slot)].position);
    EXPECT_NEAR(board_->player->Node().Position().x, slotWorld.x, 0.01f);
    EXPECT_NEAR(board_->player->Node().Position().y, slotWorld.y, 0.01f);

    Tap(board_->continueButton->Node());
    EXPECT_FALSE(board_->Node().ActiveInHierarchy());
}

TEST_F(LeaderboardBoardTest, TheFirstShowingAndALaterSetUpKeepWhoTheRowsAre) {
    const auto created = Identities();
    board_->ShowPanel();
    EXPECT_EQ(Identities(), created) << "the first build keeps the identities of the first fill";
    Seconds(3);
    // Taken after the first showing has run for three seconds, so the comparison below covers the
    // second set-up alone.
    const auto shown = Identities();
    // The identity maps cannot see rows changing places, so the order is kept separately.
    const std::vector<const LeaderboardItem*> order = [&] {
        std::vector<const LeaderboardItem*> rows;
        for (const auto& row : board_->leaderboardItems) rows.push_back(row.Get());
        return rows;
    }();
    // Start and end rank are equal and no points are won, so this set-up has no steps to climb and
    // the player's score is 300 at once.
    board_->StartLeaderboard(PlayerRankData{40, 40, 300, 0});
    EXPECT_EQ(Identities(), shown);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(board_->leaderboardItems[i].Get(), order[i]);
    // The same rows, with new ranks and points.
    EXPECT_EQ(board_->leaderboardItems.front()->rank, 40 - board_->playerIndex);
    EXPECT_EQ(board_->player->score, 300);
}

// The list runs from the lowest points to the highest: first the values for the rows on the board
// at the start, then one more for each step of the climb. No frames run between the set-ups, so
// the rows still show their starting values when they are compared.
TEST_F(LeaderboardBoardTest, ThePointListHoldsEveryValueTheClimbUsesWithThePlayersAtTheirPlaces) {
    const int rows = board_->RowCount();
    // start rank, end rank, start points, points won; the last has a step below 2.
    const std::vector<std::tuple<int, int, int, int>> climbs = {
        {130, 124, 50, 30}, {20, 10, 400, 60}, {8, 2, 1000, 25}, {50, 50, 7, 20}, {300, 200, 10, 3}};
    for (const auto& [startRank, endRank, startPoint, gain] : climbs) {
        const std::vector<int> list =
            board_->StartLeaderboard(PlayerRankData{startRank, endRank, startPoint, gain});
        const int climb = startRank - endRank;
        // The bottom row has no value in the list, hence rows - 1. The climb from 130 to 124 adds
        // 6 values to that, the one from 50 to 50 adds none.
        ASSERT_EQ(static_cast<int>(list.size()), climb + rows - 1) << startRank << " to " << endRank;
        const int slot = board_->playerIndex;
        // Points cannot go below zero: a start of 7 would allow -8, so the lower bound becomes 0.
        EXPECT_GE(list.front(), std::max(0, startPoint - 15));
        EXPECT_LE(list.front(), startPoint);
        EXPECT_GE(list.back(), startPoint + gain + 10);
        if (climb >= 2) {
            // The last value belongs to the top row, so going back by the player's slot number
            // reaches the value at the player's place. It has to stay below the player's final
            // points, for example below 460 for 400 plus 60.
            const int end = list[static_cast<size_t>(list.size()) - 1 - static_cast<size_t>(slot)];
            EXPECT_LT(end, startPoint + gain);
        }
        // The rows on the board start with the list's first values, bottom up.
        for (int i = 0; i <= rows - 2; ++i)
            EXPECT_EQ(board_->leaderboardItems[static_cast<size_t>(rows - 2 - i)]->score,
                      list[static_cast<size_t>(i)]);
    }
}

// Steps the climb one frame at a time and records the largest move of a row within the visible
// part of the list, then checks that the rows came to rest properly.
TEST_F(LeaderboardBoardTest, AClimbFromTwentyToTenScrollsTenStepsWithoutARowJumping) {
    board_->ShowPanel();
    Seconds(3);
    const int slot = board_->playerIndex;
    board_->StartLeaderboard(PlayerRankData{20, 10, 500, 40});
    EXPECT_EQ(board_->leaderboardItems.front()->rank, 20 - slot);
    // What the list shows: the rows inside it, and how far any of them moves in one frame.
    const float visibleTop = SlotY(0) + 75;
    // Measured from the second last slot, because the last one lies below the visible list.
    const float visibleBottom = SlotY(board_->RowCount() - 2) - 75;
    float fastest = 0;
    int frames = 0;
    std::map<const LeaderboardItem*, float> last;
    // Filled before the first frame; otherwise a missing entry would read as 0 and the first move
    // would be measured from there.
    for (const auto& row : board_->leaderboardItems) last[row.Get()] = row->Node().LocalPosition().y;
    // The frame limit keeps a climb that never ends from hanging the test; the checks after the
    // loop fail instead.
    while (board_->IsClimbing() && frames < 1200) {
        Frames(1);
        ++frames;
        for (const auto& row : board_->leaderboardItems) {
            const float y = row->Node().LocalPosition().y;
            const float before = last[row.Get()];
            last[row.Get()] = y;
            // Sliding in from above or out below the list is not seen; a move on view is.
            const bool seen =
                y < visibleTop && y > visibleBottom && before < visibleTop && before > visibleBottom;
            if (seen) fastest = std::max(fastest, std::fabs(y - before));
        }
    }
    EXPECT_EQ(board_->player->rank, 10);
    EXPECT_EQ(board_->leaderboardItems.front()->rank, 10 - slot);
    EXPECT_EQ(board_->player->score, 540) << "the player's points counted up to the end value";
    EXPECT_TRUE(board_->IsFinished());
    // The first steps are quick (a slot in 0.05 s), but no row on view skips a whole slot
    // from one frame to the next.
    EXPECT_LT(fastest, SlotY(0) - SlotY(1)) << "a row jumped";
    // Every row ends on a slot, in order, with consecutive ranks.
    for (int i = 0; i < board_->RowCount(); ++i) {
        EXPECT_NEAR(board_->leaderboardItems[static_cast<size_t>(i)]->Node().LocalPosition().y, SlotY(i),
                    0.01f);
        // The same rule as at the start, now around rank 10: with the player on slot 3 the rows
        // run from 7 upward.
        EXPECT_EQ(board_->leaderboardItems[static_cast<size_t>(i)]->rank, 10 + i - slot);
    }
}

// With the player on slot 3, rank 2 would need a top row of rank -1. The player's row therefore
// leaves its usual slot and ends on slot 1, with only rank 1 above it.
TEST_F(LeaderboardBoardTest, NearTheTopThePlayersRowMovesUpInsteadAndEndsOnItsTruePlace) {
    board_->ShowPanel();
    Seconds(3);
    const int slot = board_->playerIndex;
    // The slot numbers expected below hold only for a player who starts on slot 3.
    ASSERT_EQ(slot, 3);
    board_->StartLeaderboard(PlayerRankData{8, 2, 500, 40});
    UntilClimbEnds();
    EXPECT_EQ(board_->player->rank, 2);
    EXPECT_EQ(board_->playerIndex, 1);
    EXPECT_EQ(board_->leaderboardItems.front()->rank, 1);
    // The slot's position is local to the content node, so it is turned into world space before it
    // is compared with the player's row.
    const Platform::Vec3 slotWorld =
        board_->content->Node().TransformPoint(board_->leaderboardItemData[1].position);
    EXPECT_NEAR(board_->player->Node().Position().y, slotWorld.y, 0.5f);
    EXPECT_TRUE(board_->IsFinished());
}

TEST_F(LeaderboardBoardTest, ThePlainScrollCountsThePlayerUpAndKeepsWhoTheRowsAre) {
    board_->ShowPanel();
    Seconds(3);
    const auto before = Identities();
    const int rank = board_->player->rank;
    // Scrolling the rows down by three places improves the player's rank by three, so the rank
    // number gets smaller.
    board_->MoveDownItemsRandomPoint(3);
    Seconds(2);
    EXPECT_EQ(board_->player->rank, rank - 3);
    EXPECT_EQ(Identities(), before);
    EXPECT_EQ(board_->leaderboardItems.front()->rank, rank - 3 - board_->playerIndex);
    // The rows that came in at the top got new points, and these still have to fall from the first
    // row to the second.
    EXPECT_GT(board_->leaderboardItems.front()->score, board_->leaderboardItems[1]->score);
    for (int i = 0; i < board_->RowCount(); ++i)
        EXPECT_NEAR(board_->leaderboardItems[static_cast<size_t>(i)]->Node().LocalPosition().y, SlotY(i),
                    0.01f);
}

TEST_F(LeaderboardBoardTest, AStoredFirstPlaceSitsOnTheTopSlotAndRisesALeagueOnOpening) {
    // Stored after the game has loaded, so the board has to pick the values up when it opens.
    // Nobody ranks above first place, which is why the player sits on slot 0 and not further down.
    RankPrefKeys::SetPlayerRank(1);
    RankPrefKeys::SetPlayerScore(800);
    Tap("UICanvas/MenuPanel/Top/LeaderboardButton");
    EXPECT_EQ(board_->playerIndex, 0);
    EXPECT_EQ(board_->player->rank, 1);
    EXPECT_TRUE(board_->leaderboardItems.front()->rankImage->Node().ActiveInHierarchy());
    // The rise happens while the board is open, not at the tap. Afterwards the stored rank is the
    // starting rank again and the league-up view is showing.
    Seconds(2.5f);
    EXPECT_EQ(RankPrefKeys::GetLeague(), 1);
    EXPECT_EQ(RankPrefKeys::GetPlayerRank(0), ranks_->playerStartRank);
    EXPECT_TRUE(leagueUp_->IsShown());
}

// The rank is clamped to 1..999999 before the medal is chosen, so 0 and -7 both become 1 and show
// a medal. Ranks 1 to 3 have medals; 4 is the first with a number.
TEST_F(LeaderboardBoardTest, TheFirstRanksShowAMedalAndTheRestANumberClampedToSixDigits) {
    LeaderboardItem& row = *board_->leaderboardItems.front();
    // rank asked, rank kept, medal shown
    const std::vector<std::tuple<int, int, bool>> cases = {
        {1, 1, true}, {3, 3, true}, {4, 4, false}, {0, 1, true}, {-7, 1, true}, {1234567, 999999, false}};
    for (const auto& [asked, kept, medal] : cases) {
        row.SetRank(asked);
        EXPECT_EQ(row.rank, kept) << asked;
        EXPECT_EQ(row.rankImage->Node().ActiveInHierarchy(), medal && board_->Node().ActiveInHierarchy())
            << asked;
        // ActiveSelf gives the row's own choice of medal or number, whether or not the board above
        // it is open.
        EXPECT_EQ(row.rankImage->Node().ActiveSelf(), medal) << asked;
        EXPECT_EQ(row.rankText->Node().ActiveSelf(), !medal) << asked;
        if (!medal) {
            EXPECT_EQ(row.rankText->text, std::to_string(kept));
        }
    }
}

TEST_F(LeaderboardBoardTest, SixDigitPointsAndTheLongestNameFitTheirPlacesOnTheRow) {
    board_->ShowPanel();
    LeaderboardItem& row = *board_->player;
    row.SetScore(999999);
    row.SetRank(999999);
    row.SetPlayerName("WWWWWWWWWWWWWWWW");
    // No frame runs after the texts are changed, so the layout is brought up to date by hand
    // before anything is measured.
    Platform::UiSystem::Get().UpdateLayout();
    for (Platform::TextLabel* label : {row.pointText.Get(), row.rankText.Get()}) {
        const float width = label->Node().GetComponent<Platform::UiRect>()->GetRect().width;
        EXPECT_LE(label->TextSize().x, width + 24) << label->text << " runs out of its place";
    }
    const Platform::Rect name = row.nameText->Node().GetComponent<Platform::UiRect>()->GetRect();
    // A name that wrapped would be at least two lines high and exceed the height of its rectangle.
    EXPECT_LE(row.nameText->TextSize().y, name.height + 0.5f) << "a long name stays on one line";
}

TEST_F(LeaderboardBoardTest, ABoardAuthoredWithoutRowsIsReportedAndStillLetsTheClimbGoOn) {
    // Emptied first, so that an error found below can only come from building this panel.
    Platform::Log::ClearErrors();
    Platform::SceneNode* node = Node("BrokenBoard");
    node->AddComponent<Platform::UiRect>();
    node->AddComponent<Platform::FadeGroup>();
    auto* broken = node->AddComponent<LeaderboardPanel>();
    ASSERT_FALSE(Platform::Log::Errors().empty());
    bool finished = false;
    // The callback has to run inside the call itself, since no frame is stepped before finished is
    // checked. Code that waits for the climb would otherwise never continue.
    EXPECT_TRUE(broken->StartLeaderboard(PlayerRankData{5, 3, 10, 5}, [&] { finished = true; }).empty());
    EXPECT_TRUE(finished) << "a climb that cannot be shown still goes on";
    // The log is shared, so the expected error is removed and not left behind for whatever reads
    // it next.
    Platform::Log::ClearErrors();
}

}  // namespace
