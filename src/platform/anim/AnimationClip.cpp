/*
 * Works out how long a clip lasts and folds a growing play time into that span.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/AssetCache.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void AnimationClip::Reflect(FieldVisitor& v) {
    v("length", length);
    v("wrapMode", wrapMode);
    v("curves", curves);
    v("events", events);
}

float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0;
    for (const auto& c : curves)
        if (c.curve.KeyCount() > 0) last = std::max(last, c.curve.Keys().back().time);
    for (const auto& e : events) last = std::max(last, e.time);
    return last;
}

float AnimationClip::WrapTime(float playTime, float len, WrapMode mode) {
    // An empty clip stays at 0; fmod by zero would give NaN.
    if (len <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop:
            return std::fmod(std::max(playTime, 0.0f), len);
        case WrapMode::PingPong: {
            // With a length of 2, a play time of 3 gives r = 3 and returns 1, on the way back; at
            // 4 it returns 0 again.
            const float r = std::fmod(std::max(playTime, 0.0f), 2 * len);
            return r > len ? 2 * len - r : r;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
        default:
            return std::clamp(playTime, 0.0f, len);
    }
}

}  // namespace Platform
