/*
 * Goes through the group on a trigger entry and hides each pickup whose isTriggered is still
 * false, skipping references that no longer resolve.
 */
#include "game/DoublePickup.h"

#include "game/UpgradePickup.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace RunnerTools::Scripts {

void DoublePickup::Reflect(Platform::FieldVisitor& v) {
    v("_pickups", _pickups);
}

void DoublePickup::OnTriggerEnter(Platform::Collider&) {
    for (const auto& ref : _pickups)
        if (UpgradePickup* pickup = ref.Get(); pickup && !pickup->isTriggered)
            pickup->Node().SetActive(false);
}

}  // namespace RunnerTools::Scripts
