#include "platform/physics/SphereCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace Platform {

SR_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("radius", radius);
}

}  // namespace Platform
