/*
 * Flags the trigger system so that its next contact pass looks up every collider's body again.
 */
#include "platform/physics/KinematicBody.h"

#include "platform/core/Engine.h"
#include "platform/physics/TriggerSystem.h"

namespace Platform {

void KinematicBody::OnEnable() {
    if (Scene* scene = Node().GetScene()) scene->GetEngine().GetSystem<TriggerSystem>().BodiesChanged();
}

void KinematicBody::OnDisable() {
    // Without a trigger system no collider has a cached body to refresh.
    if (Scene* scene = Node().GetScene())
        if (auto* system = scene->GetEngine().FindSystem<TriggerSystem>()) system->BodiesChanged();
}

}  // namespace Platform
