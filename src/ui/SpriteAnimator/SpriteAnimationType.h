#pragma once
#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace Vexlo::SpriteAnimator {

// Whether a sprite clip wraps round or stops on its last frame.
enum class SpriteAnimationType : int32_t { Looping = 0, PlayOnce = 1 };

}  // namespace Vexlo::SpriteAnimator

SR_ENUM(Vexlo::SpriteAnimator::SpriteAnimationType, Looping, PlayOnce);
