#pragma once
// The player's collection of target shoes, in the preferences per level id:
// "LevelWon_<id>" is 1 once the level was won, "BestMatch_<id>" the best match percentage
// reached on it in a won run (0..100). A level id names the same target shoe however often
// the level comes round again.
namespace UI::Panels {

class CollectionRecords {
public:
    static constexpr const char* WonKeyPrefix = "LevelWon_";
    static constexpr const char* BestMatchKeyPrefix = "BestMatch_";

    static bool IsWon(int levelId);
    // 0 for a level not yet won.
    static int BestMatch(int levelId);
    // Records a won run; the best match only ever rises. Percentages outside 0..100 are
    // clamped.
    static void RecordWin(int levelId, int matchPercent);
};

}  // namespace UI::Panels
