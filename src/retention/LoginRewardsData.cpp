/*
 * Names the ladder's two authored fields and, after the base load, replaces an unusable period
 * with the default.
 */
#include "retention/LoginRewardsData.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <cmath>

namespace Game {

void LoginRewardsData::Reflect(Platform::FieldVisitor& v) {
    v("hoursBetweenLoginRewards", hoursBetweenLoginRewards);
    v("loginRewards", loginRewards);
}

bool LoginRewardsData::Load(Platform::AssetLoadContext& context) {
    if (!Asset::Load(context)) return false;
    // NaN fails every ordered comparison, so the finite test is what catches it.
    if (!std::isfinite(hoursBetweenLoginRewards) || hoursBetweenLoginRewards <= 0) {
        Platform::Log::Error(AssetPath() + ": hoursBetweenLoginRewards must be above 0; 20 is used");
        hoursBetweenLoginRewards = kDefaultHours;
    }
    return true;
}

}  // namespace Game
