#pragma once
// The 1-based number of the level the player is on, in the preference key "Level".
namespace Save {

class LevelSaveData {
public:
    static constexpr const char* Level = "Level";

    // 1 on a fresh install, and the key exists from then on.
    static int GetLevel();
    static void SetLevel(int level);
    static int IncreaseLevel();
    // Never below 1.
    static int DecreaseLevel();
};

}  // namespace Save
