/*
 * Plays an effect at an offset from this node when a collider tagged "Shoe" enters its trigger.
 */
#include "game/PassBurst.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "services/BurstEffects.h"

namespace RunnerTools::Scripts {

void PassBurst::Reflect(Platform::FieldVisitor& v) {
    v("effect", effect, Platform::FieldFlags::Required);
    v("offset", offset);
}

void PassBurst::OnTriggerEnter(Platform::Collider& other) {
    if (!other.Node().CompareTag("Shoe")) return;
    // Tested after the tag, so a missing effect is reported only on a contact that would have
    // shown it.
    if (!effect) {
        Platform::ErrorOn(*this, "'effect' is not set; no burst is shown");
        return;
    }
    Game::BurstEffects::Play(*effect, Node().TransformPoint(offset));
}

}  // namespace RunnerTools::Scripts
