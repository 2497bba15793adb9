#include "save/LevelSaveData.h"

#include "platform/store/PrefStore.h"

#include <algorithm>

namespace Save {

int LevelSaveData::GetLevel() {
    auto& prefs = Platform::PrefStore::Current();
    if (!prefs.HasKey(Level)) {
        prefs.SetInt(Level, 1);
        return 1;
    }
    return prefs.GetInt(Level, 1);
}

void LevelSaveData::SetLevel(int level) {
    Platform::PrefStore::Current().SetInt(Level, level);
}

int LevelSaveData::IncreaseLevel() {
    const int level = GetLevel() + 1;
    SetLevel(level);
    return level;
}

int LevelSaveData::DecreaseLevel() {
    const int level = std::max(1, GetLevel() - 1);
    SetLevel(level);
    return level;
}

}  // namespace Save
