#include "ui/SpriteAnimator/SpriteAnimationObject.h"

#include "platform/core/AssetCache.h"

namespace Vexlo::SpriteAnimator {

SR_REGISTER_ASSET(SpriteAnimationObject);

}  // namespace Vexlo::SpriteAnimator
