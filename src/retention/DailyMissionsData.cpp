/*
 * Names the asset's fields for reflection and checks the reset period after loading.
 */
#include "retention/DailyMissionsData.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <cmath>

namespace Game {

void DailyMissionsData::Reflect(Platform::FieldVisitor& v) {
    v("hoursBetweenDailyMissionsResets", hoursBetweenDailyMissionsResets);
    v("mainReward", mainReward);
    v("missions", missions);
}

bool DailyMissionsData::Load(Platform::AssetLoadContext& context) {
    if (!Asset::Load(context)) return false;
    // The finite check is needed for NaN, which would pass the <= 0 test. A bad period is replaced
    // and the load still succeeds.
    if (!std::isfinite(hoursBetweenDailyMissionsResets) || hoursBetweenDailyMissionsResets <= 0) {
        Platform::Log::Error(AssetPath() + ": hoursBetweenDailyMissionsResets must be above 0; 20 is used");
        hoursBetweenDailyMissionsResets = kDefaultHours;
    }
    return true;
}

}  // namespace Game
