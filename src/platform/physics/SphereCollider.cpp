/*
 * Visits the fields shared by all colliders, then the ball's radius.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Reflection.h"

namespace Platform {

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("radius", radius);
}

}  // namespace Platform
