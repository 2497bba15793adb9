/*
 * Deactivates its own node and an optional second one on trigger contact, whichever collider
 * entered, since the handler does not inspect it.
 */
#include "game/ParticleTrigger.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace RunnerTools::Scripts {

void ParticleTrigger::Reflect(Platform::FieldVisitor& v) {
    v("_otherParticle", _otherParticle);
}

void ParticleTrigger::OnTriggerEnter(Platform::Collider&) {
    if (Platform::SceneNode* other = _otherParticle.Get()) other->SetActive(false);
    Node().SetActive(false);
}

}  // namespace RunnerTools::Scripts
