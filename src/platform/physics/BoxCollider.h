#pragma once
// A box, turned and scaled with its node.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}

    // Edge lengths in the node's own space; (1, 1, 1) by default.
    Vec3 size{1, 1, 1};

    void Reflect(FieldVisitor& v) override;
};
SR_DECLARE_COMPONENT(BoxCollider);

}  // namespace Platform
