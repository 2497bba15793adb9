/*
 * Stores keys in time order and evaluates the cubic between the two that surround a time. Evaluate
 * first brings a time outside the keys back into their range, or returns an end value, and then
 * EvaluateInside finds the pair by binary search. That search needs sorted keys, so SetKeys,
 * AddKey and OnAfterDeserialize each restore or keep the order.
 */
#include "platform/math/FloatCurve.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Platform {

FloatCurve::FloatCurve(std::initializer_list<Keyframe> keys) : FloatCurve(std::vector<Keyframe>(keys)) {}

FloatCurve::FloatCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

FloatCurve FloatCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope is then 0 and the two keys form a jump.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return FloatCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

FloatCurve FloatCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return FloatCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void FloatCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // The sort must be stable: among keys at one time, the first ends the stretch before and the
    // last starts the stretch after.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int FloatCurve::AddKey(const Keyframe& key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void FloatCurve::Reflect(FieldVisitor& v) {
    v("keys", keys_);
    v("preWrapMode", preWrapMode);
    v("postWrapMode", postWrapMode);
}

void FloatCurve::OnAfterDeserialize() {
    // Reflect fills keys_ directly, without sorting, so the order is restored here.
    SetKeys(std::move(keys_));
}

namespace {
// Maps a time outside [start, start + span] back into it.
float Wrap(float time, float start, float span, FloatCurve::WrapMode mode) {
    const double offset = static_cast<double>(time) - start;
    switch (mode) {
        case FloatCurve::WrapMode::Loop: {
            // With start 1 and span 4, time 7 has offset 6, remainder 2, and maps to 3.
            double r = std::fmod(offset, static_cast<double>(span));
            // fmod keeps the sign of the offset, so times before the start need one span added.
            if (r < 0) r += span;
            return static_cast<float>(start + r);
        }
        case FloatCurve::WrapMode::PingPong: {
            const double period = 2.0 * span;
            double r = std::fmod(offset, period);
            if (r < 0) r += period;
            // The second half of the period runs backwards: with start 0 and span 4, time 5 maps
            // to 8 - 5 = 3.
            if (r > span) r = period - r;
            return static_cast<float>(start + r);
        }
        case FloatCurve::WrapMode::Clamp:
        default:
            return offset < 0 ? start : start + span;
    }
}
}  // namespace

float FloatCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // NaN compares false with everything, so it is caught before the range tests.
    if (keys_.size() == 1 || std::isnan(time)) return first.value;
    const float span = last.time - first.time;
    if (time < first.time) {
        // Without a positive span there is nothing to repeat, and fmod by zero would give NaN.
        if (preWrapMode == WrapMode::Clamp || !(span > 0)) return first.value;
        time = Wrap(time, first.time, span, preWrapMode);
    } else if (time > last.time) {
        if (postWrapMode == WrapMode::Clamp || !(span > 0)) return last.value;
        time = Wrap(time, first.time, span, postWrapMode);
    }
    return EvaluateInside(time);
}

float FloatCurve::EvaluateInside(float time) const {
    // The first key whose time is past `time`; keys at equal times make a jump.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    // Reached when `time` equals the last key's time, as Evaluate lets that through.
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    // Above zero, because the search guarantees a.time <= time < b.time; the division below
    // depends on it.
    const float dt = b.time - a.time;
    // An infinite tangent means "hold, then step", as curve editors write stepped keys.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 range of s. For flat
    // keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Platform
