/*
 * Hands a clip to the player on the shoe's base once both are known to exist; otherwise it reports
 * an error and leaves the base alone.
 */
#include "game/AnimationController.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

namespace RunnerTools::Scripts {

void AnimationController::Reflect(Platform::FieldVisitor& v) {
    v("_shoeBaseAnimation", _shoeBaseAnimation);
}

void AnimationController::PlayAnimationClip(Platform::AnimationClip* clip) {
    Platform::AnimationPlayer* player = _shoeBaseAnimation.Get();
    if (!player) {
        Platform::ErrorOn(*this, "'_shoeBaseAnimation' is not set; the shoe's base plays nothing");
        return;
    }
    // A ColorGate passes its clip unchecked, and that field defaults to none.
    if (!clip) {
        Platform::ErrorOn(*this, "asked to play no clip; the base keeps its current one");
        return;
    }
    player->Play(clip);
}

}  // namespace RunnerTools::Scripts
