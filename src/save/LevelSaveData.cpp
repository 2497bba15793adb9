/*
 * Reads and writes the level number, holding it within 1..kMaxLevel in both directions. GetLevel
 * repairs the stored value as it reads, and the two step methods build on it and store through
 * SetLevel.
 */
#include "save/LevelSaveData.h"

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Save {
namespace {

// The stored value as text for a log line, whatever its kind.
std::string Shown(double value) {
    std::string text = std::to_string(value);
    // std::to_string writes six decimals: 2.500000 becomes "2.5" and 6.000000 becomes "6". Text
    // without a point, such as "inf", stays whole, so its own zeros are never cut.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

int LevelSaveData::GetLevel() {
    auto& prefs = Platform::PrefStore::Current();
    if (!prefs.HasKey(Level)) {
        prefs.SetInt(Level, 1);
        return 1;
    }
    const auto stored = prefs.GetNumber(Level);
    // NaN must leave here: it fails both range comparisons below and would reach the cast to int.
    if (!stored || std::isnan(*stored)) {
        Platform::Log::Error(
            "Level: the stored level is not a number; it is kept aside and play goes on at level 1");
        prefs.KeepAside(Level, "not a level number");
        prefs.SetInt(Level, 1);
        return 1;
    }
    const double floored = std::floor(*stored);
    // The range is checked while the value is still a double, since casting one too large for int
    // is undefined. 2.7 gives 2, -3 gives 1 and infinity gives kMaxLevel.
    const int level = floored < 1 ? 1 : floored > kMaxLevel ? kMaxLevel : static_cast<int>(floored);
    // A whole number of another kind (6.0, "6") is read as it is, without loss; only a value
    // that had to change is put right, once.
    if (level != *stored) {
        Platform::Log::Warning("Level: the stored level " + Shown(*stored) + " is not a level from 1 to " +
                               std::to_string(kMaxLevel) + "; playing level " + std::to_string(level));
        prefs.KeepAside(Level, "level out of range or not an integer");
        prefs.SetInt(Level, level);
    }
    return level;
}

void LevelSaveData::SetLevel(int level) {
    const int valid = std::clamp(level, 1, kMaxLevel);
    if (valid != level)
        Platform::Log::Warning("Level: " + std::to_string(level) + " is not a level from 1 to " +
                               std::to_string(kMaxLevel) + "; storing " + std::to_string(valid));
    Platform::PrefStore::Current().SetInt(Level, valid);
}

int LevelSaveData::IncreaseLevel() {
    // GetLevel returns at most kMaxLevel, so adding 1 cannot overflow; at the top the level stays
    // put.
    const int level = std::min(GetLevel() + 1, kMaxLevel);
    SetLevel(level);
    return level;
}

int LevelSaveData::DecreaseLevel() {
    // Raised to 1 before storing, so stepping down from level 1 causes no warning in SetLevel.
    const int level = std::max(1, GetLevel() - 1);
    SetLevel(level);
    return level;
}

}  // namespace Save
