/*
 * Keeps colour keys sorted by time and blends linearly between the two around the time asked for.
 * Evaluate relies on that order, which both SetKeys and loading restore through
 * OnAfterDeserialize.
 */
#include "platform/anim/ColorGradient.h"

#include <algorithm>

namespace Platform {

ColorGradient::ColorGradient(std::vector<ColorKey> keys) {
    SetKeys(std::move(keys));
}

void ColorGradient::SetKeys(std::vector<ColorKey> keys) {
    keys_ = std::move(keys);
    OnAfterDeserialize();
}

void ColorGradient::OnAfterDeserialize() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

ColorRGBA ColorGradient::Evaluate(float time) const {
    if (keys_.empty()) return ColorRGBA(1);
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    // The early returns leave a time strictly inside the keys, so next has a neighbour before it.
    // Between keys at 0.2 and 0.6, time 0.3 blends a quarter of the way.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const ColorKey& k) { return t < k.time; });
    const ColorKey& b = *next;
    const ColorKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return a.color + (b.color - a.color) * t;
}

}  // namespace Platform
