/*
 * Registers the animation components and the two animation asset types. It runs the render
 * registration itself, so a caller gets both sets from this one call.
 */
#include "platform/anim/RegisterTypes.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/CameraBrain.h"
#include "platform/anim/CameraNoise.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/RegisterTypes.h"

namespace Platform {

void RegisterAnimTypes() {
    RegisterRenderTypes();
    SR_REGISTER_COMPONENT(AnimationPlayer);
    SR_REGISTER_COMPONENT(Animator);
    SR_REGISTER_COMPONENT(CameraBrain);
    SR_REGISTER_COMPONENT(CameraNoise);
    SR_REGISTER_COMPONENT(ParticleSystem);
    SR_REGISTER_COMPONENT(VirtualCamera);
    // Clips and controllers are registered as assets, not components: they are loaded data, not
    // parts of a node.
    SR_REGISTER_ASSET(AnimationClip);
    SR_REGISTER_ASSET(AnimatorController);
}

}  // namespace Platform
