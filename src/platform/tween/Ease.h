#pragma once
// The easing curves of our tweens, by the names our animation data uses. Every curve
// starts at 0 for t = 0 and lands on 1 for t = 1; the Back curves overshoot in between.
#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace Platform {

// OutQuad is what a tween gets when nobody names an ease.
enum class Ease : int32_t {
    Linear,
    InOutSine,
    OutBack,
    InBack,
    OutBounce,
    InOutCubic,
    InCubic,
    OutCirc,
    OutQuad
};

// The eased progress for a linear progress t in [0, 1] (clamped).
float EaseValue(Ease ease, float t);

}  // namespace Platform

SR_ENUM(Platform::Ease, Linear, InOutSine, OutBack, InBack, OutBounce, InOutCubic, InCubic, OutCirc, OutQuad);
