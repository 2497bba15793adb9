#pragma once
// A library of sprite clips, authored as data; the first clip is the default one.
//   { "type": "SpriteAnimationObject",
//     "SpriteAnimations": [ { "Name": "Spin", "FPS": 12, "SpriteAnimationType": "Looping",
//                             "Frames": [ {"asset": "ui/coin_0.png"}, {"asset": "ui/coin_1.png"} ] } ] }
#include "platform/core/Asset.h"
#include "ui/SpriteAnimator/SpriteAnimation.h"

#include <vector>

namespace Vexlo::SpriteAnimator {

class SpriteAnimationObject : public Platform::Asset {
public:
    SpriteAnimationObject() { SpriteAnimations.reserve(5); }

    std::vector<SpriteAnimation> SpriteAnimations;  // the clips in order; none by default

    void Reflect(Platform::FieldVisitor& v) override { v("SpriteAnimations", SpriteAnimations); }
};

}  // namespace Vexlo::SpriteAnimator
