#pragma once
// The ranking's own stored values: the player's rank on the board (1 is first place), the
// board's points and the index of the current league. All are plain integers in the
// preference store; a missing key reads as the default the caller gives.
namespace UI::Leaderboard {

class RankPrefKeys {
public:
    static constexpr const char* PlayerRank = "PlayerRank";
    static constexpr const char* PlayerScore = "PlayerScore";
    static constexpr const char* League = "League";
    static constexpr int kDefaultScore = 50;

    static int GetPlayerRank(int defaultRank);
    static void SetPlayerRank(int rank);
    static int GetPlayerScore();
    static void SetPlayerScore(int score);
    static int GetLeague();
    static void SetLeague(int league);
};

}  // namespace UI::Leaderboard
