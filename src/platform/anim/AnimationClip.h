#pragma once
// A recorded movement of node properties over time: float curves bound to a node below
// the player ("" for the player's own node, "Base/Heel" for a descendant) and a property
// of it, plus events at set times that call an operation on the animated node's
// components. Clips are assets and compared by identity.
//
//   { "type": "AnimationClip", "wrapMode": "Once",
//     "curves": [ { "path": "", "property": "localScale",
//                   "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.3, "value": 1.2},
//                                      {"time": 0.6, "value": 1}]} } ],
//     "events": [ { "time": 0, "function": "UpgradeAnim" } ] }
//
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z (degrees), localScale.x|y|z and
// localScale (all three from one curve), material.<float name> (the mesh renderer's own
// material), and whatever other areas register (AnimatedProperty).
#include "platform/core/Asset.h"
#include "platform/core/Reflection.h"
#include "platform/math/FloatCurve.h"

#include <string>
#include <vector>

namespace Platform {

struct AnimationClipCurve {
    std::string path;      // the animated node from the player's node; the player's own by default
    std::string property;  // what the curve writes, e.g. "localPosition.y"; none by default
    FloatCurve curve;      // its value over the clip's seconds
    void Reflect(FieldVisitor& v) {
        v("path", path);
        v("property", property);
        v("curve", curve);
    }
};

struct AnimationClipEvent {
    float time = 0;        // seconds into the clip; 0 by default
    std::string function;  // the operation called on the player's node; none by default
    void Reflect(FieldVisitor& v) {
        v("time", time);
        v("function", function);
    }
};

class AnimationClip : public Asset {
public:
    enum class WrapMode : int32_t {
        Once,          // plays to the end, shows the last pose and stops
        Loop,          // starts over at the end
        PingPong,      // plays forward, then backward, and so on
        ClampForever,  // plays to the end and keeps showing the last pose, still playing
    };

    float length = 0;                        // seconds; 0 takes the last key or event time
    WrapMode wrapMode = WrapMode::Once;      // what happens at the end; plays once by default
    std::vector<AnimationClipCurve> curves;  // the animated properties; none by default
    std::vector<AnimationClipEvent> events;  // the calls at set times; none by default

    void Reflect(FieldVisitor& v) override;

    // Seconds of one pass.
    float Length() const;
    // A time of play (seconds since it started, growing) as a time within the clip.
    static float WrapTime(float playTime, float length, WrapMode mode);
};

}  // namespace Platform

SR_ENUM(Platform::AnimationClip::WrapMode, Once, Loop, PingPong, ClampForever);
