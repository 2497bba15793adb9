#pragma once
// The 1-based number of the level the player is on, in the preference key "Level".
//
// The stored number is trusted only as far as it makes sense: a float is floored, text that
// is a number is taken as one, and anything outside 1..kMaxLevel is brought into range with
// a log line. A value that had to be changed or could not be read is kept aside in the
// store before the corrected number replaces it, so nothing the player had is lost.
namespace Save {

class LevelSaveData {
public:
    static constexpr const char* Level = "Level";
    // Far beyond any player, and far enough below the integer limit that the level after
    // it still counts.
    static constexpr int kMaxLevel = 1'000'000;

    // 1 on a fresh install, and the key exists from then on.
    static int GetLevel();
    static void SetLevel(int level);
    static int IncreaseLevel();
    // Never below 1.
    static int DecreaseLevel();
};

}  // namespace Save
