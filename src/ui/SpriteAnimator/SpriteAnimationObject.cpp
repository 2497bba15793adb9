#include "ui/SpriteAnimator/SpriteAnimationObject.h"

#include "platform/core/AssetCache.h"

namespace Vexlo::SpriteAnimator {}  // namespace Vexlo::SpriteAnimator
