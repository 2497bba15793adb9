/*
 * Exposes a key's time, value and two slopes to a field visitor.
 */
#include "platform/math/Keyframe.h"

#include "platform/core/Reflection.h"

namespace Platform {

void Keyframe::Reflect(FieldVisitor& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
}

}  // namespace Platform
