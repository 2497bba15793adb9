/*
 * Visits the fields shared by all colliders, then the box's edge lengths.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflection.h"

namespace Platform {

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("size", size);
}

}  // namespace Platform
