/*
 * Loads the wheel's settings and repairs them, so that later code finds one gift per boundary,
 * strictly ascending angles, a price of at least 0 and a finite cool-down. Each repair is logged
 * and the load still succeeds; only a failed base load returns false.
 */
#include "retention/WheelData.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Game {

void WheelData::GiftData::Reflect(Platform::FieldVisitor& v) {
    v("giftType", giftType);
    v("amount", amount);
}

void WheelData::Reflect(Platform::FieldVisitor& v) {
    v("freeSpinTime", freeSpinTime);
    v("angles", angles);
    v("giftData", giftData);
    v("paidSpinPrice", paidSpinPrice);
}

bool WheelData::Load(Platform::AssetLoadContext& context) {
    if (!Asset::Load(context)) return false;
    if (angles.size() != giftData.size()) {
        Platform::Log::Error(AssetPath() + ": " + std::to_string(angles.size()) + " angles for " +
                             std::to_string(giftData.size()) + " gifts; the extra ones are dropped");
        const size_t n = std::min(angles.size(), giftData.size());
        angles.resize(n);
        giftData.resize(n);
    }
    // Equal neighbours count as a break too: 0, 60, 60, 120 keeps only the first two slices.
    for (size_t i = 1; i < angles.size(); ++i)
        if (angles[i] <= angles[i - 1]) {
            Platform::Log::Error(AssetPath() + ": angles[" + std::to_string(i) +
                                 "] does not ascend; the slices from there on are dropped");
            angles.resize(i);
            giftData.resize(i);
            break;
        }
    if (angles.empty()) Platform::Log::Error(AssetPath() + ": the wheel has no slices; it cannot spin");
    if (paidSpinPrice < 0) {
        Platform::Log::Error(AssetPath() + ": paidSpinPrice below 0; 10 is used");
        paidSpinPrice = 10;
    }
    // The negated comparison also catches NaN, which a plain "< 0" would let through.
    if (!(CooldownSeconds() >= 0) || !std::isfinite(CooldownSeconds())) {
        Platform::Log::Error(AssetPath() + ": freeSpinTime is not a time span; 6 hours are used");
        freeSpinTime = {6, 0, 0};
    }
    return true;
}

// Searches from the highest boundary down, so the first hit is the slice. With boundaries 0, 60,
// 120, an angle of 1500 wraps to 60, which is not above 60, and gives slice 0. Empty angles also
// give 0, so check for slices before indexing with it.
size_t WheelData::SliceIndex(const std::vector<int32_t>& angles, float resultAngle) {
    const float x = std::fmod(resultAngle, 360.0f);
    for (size_t i = angles.size(); i-- > 0;)
        if (x > static_cast<float>(angles[i])) return i;
    return 0;
}

}  // namespace Game
