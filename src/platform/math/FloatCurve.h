#pragma once
// A keyframed float curve, evaluated the way animation curves usually are: cubic Hermite
// between neighbouring keys using their out and in tangents. Before the first key and
// after the last one the curve holds the end value, unless it was authored to repeat.
//
// Authored as {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...],
//              "preWrapMode": "Clamp", "postWrapMode": "PingPong"}.
#include "platform/core/FieldVisitor.h"
#include "platform/math/Keyframe.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Platform {

class FloatCurve {
public:
    enum class WrapMode : int32_t { Clamp, Loop, PingPong };

    // What the curve does before its first key; holds the first value by default.
    WrapMode preWrapMode = WrapMode::Clamp;
    // What the curve does after its last key; holds the last value by default.
    WrapMode postWrapMode = WrapMode::Clamp;

    FloatCurve() = default;
    FloatCurve(std::initializer_list<Keyframe> keys);
    explicit FloatCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static FloatCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, an S in between.
    static FloatCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Keys are kept in time order (keys with equal times keep the order they came in).
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    // Adds a key in time order; returns its index.
    int AddKey(const Keyframe& key);
    size_t KeyCount() const { return keys_.size(); }

    void Reflect(FieldVisitor& v);
    // Authored keys may come in any order.
    void OnAfterDeserialize();

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;  // the curve's keys, in time order; none by default
};

}  // namespace Platform

SR_ENUM(Platform::FloatCurve::WrapMode, Clamp, Loop, PingPong);
