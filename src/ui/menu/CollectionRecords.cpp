/*
 * Reads and writes the two preferences kept per level id, clamping percentages both when stored
 * and when read.
 */
#include "ui/menu/CollectionRecords.h"

#include "platform/store/PrefStore.h"

#include <algorithm>
#include <string>

namespace UI::Panels {

bool CollectionRecords::IsWon(int levelId) {
    return Platform::PrefStore::Current().GetInt(WonKeyPrefix + std::to_string(levelId), 0) == 1;
}

int CollectionRecords::BestMatch(int levelId) {
    if (!IsWon(levelId)) return 0;
    const int stored = Platform::PrefStore::Current().GetInt(BestMatchKeyPrefix + std::to_string(levelId), 0);
    return std::clamp(stored, 0, 100);
}

void CollectionRecords::RecordWin(int levelId, int matchPercent) {
    const int percent = std::clamp(matchPercent, 0, 100);
    auto& store = Platform::PrefStore::Current();
    // Read before the won flag is set: a level not yet won counts as 0 here, so any first win
    // above 0 is stored.
    const int best = BestMatch(levelId);
    store.SetInt(WonKeyPrefix + std::to_string(levelId), 1);
    if (percent > best) store.SetInt(BestMatchKeyPrefix + std::to_string(levelId), percent);
}

}  // namespace UI::Panels
