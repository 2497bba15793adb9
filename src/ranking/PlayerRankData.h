#pragma once
// One climb as the rank system hands it to the board: where the player was and ends, the
// points before, and the points won. endRank is never below 1.
#include <cstdint>

namespace UI::Leaderboard {

struct PlayerRankData {
    int32_t startRank = 1;
    int32_t endRank = 1;
    int32_t startPoint = 0;
    int32_t scoreIncrease = 0;
};

}  // namespace UI::Leaderboard
