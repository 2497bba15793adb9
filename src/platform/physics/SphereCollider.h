#pragma once
// A ball. Under a non-uniform scale it stays a ball, sized by the largest axis.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}

    // Radius in the node's own space; 0.5 by default.
    float radius = 0.5f;

    void Reflect(FieldVisitor& v) override;
};
SR_DECLARE_COMPONENT(SphereCollider);

}  // namespace Platform
