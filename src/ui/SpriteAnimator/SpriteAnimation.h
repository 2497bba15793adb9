#pragma once
// One frame-by-frame clip: its sprites shown one after another at a fixed rate. A clip
// without frames or with a rate below 1 is not a clip the animator plays.
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "ui/SpriteAnimator/SpriteAnimationType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexlo::SpriteAnimator {

struct SpriteAnimation {
    std::string Name;                       // what Play() looks the clip up by; none by default
    int32_t FPS = 0;                        // frames per second; 0 (not playable) by default
    std::vector<Platform::Sprite*> Frames;  // the pictures in order; none by default
    // Wrapping round or holding the last frame; wraps round by default.
    Vexlo::SpriteAnimator::SpriteAnimationType SpriteAnimationType =
        Vexlo::SpriteAnimator::SpriteAnimationType::Looping;

    void Reflect(Platform::FieldVisitor& v) {
        v("Name", Name);
        v("FPS", FPS);
        v("Frames", Frames);
        v("SpriteAnimationType", SpriteAnimationType);
    }
    bool IsPlayable() const { return FPS > 0 && !Frames.empty(); }
};

}  // namespace Vexlo::SpriteAnimator
