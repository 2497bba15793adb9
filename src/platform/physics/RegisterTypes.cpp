/*
 * Registers the math types, then the concrete physics components. Collider is left out because its
 * private constructor lets only its shapes be made.
 */
#include "platform/physics/RegisterTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/math/RegisterTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/SphereCollider.h"

namespace Platform {

void RegisterPhysicsTypes() {
    RegisterMathTypes();
    SR_REGISTER_COMPONENT(BoxCollider);
    SR_REGISTER_COMPONENT(KinematicBody);
    SR_REGISTER_COMPONENT(SphereCollider);
}

}  // namespace Platform
