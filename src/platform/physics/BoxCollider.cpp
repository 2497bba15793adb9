#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace Platform {

SR_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("size", size);
}

}  // namespace Platform
