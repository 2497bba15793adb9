#pragma once
// Plays the short clip of whatever the shoe just took (a gate, an attachment) on the shoe's
// base, one clip at a time.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace RunnerTools::Scripts {

class AnimationController : public Platform::Component {
public:
    void Reflect(Platform::FieldVisitor& v) override;

    // Makes `clip` the base's current clip and plays it from the start.
    void PlayAnimationClip(Platform::AnimationClip* clip);

private:
    // The player on the shoe's base; none by default.
    Platform::Ref<Platform::AnimationPlayer> _shoeBaseAnimation;
    friend class ShoeTestAccess;
};
SR_DECLARE_COMPONENT(AnimationController);

}  // namespace RunnerTools::Scripts
