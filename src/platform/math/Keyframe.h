#pragma once
// One key of a float curve: a value at a time, with the slopes on either side of it.
namespace Platform {

class FieldVisitor;

struct Keyframe {
    float time = 0;        // when, in the curve's own time; 0 by default
    float value = 0;       // the curve's value at `time`; 0 by default
    float inTangent = 0;   // slope arriving at the key (value per unit of time); 0 (flat) by default
    float outTangent = 0;  // slope leaving the key; 0 (flat) by default

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}

    void Reflect(FieldVisitor& v);
    bool operator==(const Keyframe&) const = default;
};

}  // namespace Platform
