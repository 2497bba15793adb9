#pragma once
// Base of the shapes that take part in contacts. A collider counts while it runs (its node
// active in the hierarchy and the component enabled); it registers with the trigger
// system when it is enabled and leaves it when it is disabled or destroyed.
//
// Contacts are reported for trigger shapes only: a pair is reported when at least one of
// the two is a trigger and at least one of the two moves with a KinematicBody. Solid
// shapes do not push each other; nothing in the game needs that.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace Platform {

class KinematicBody;
class TriggerSystem;

class Collider : public Component {
public:
    enum class Shape : uint8_t { Box, Sphere };

    ~Collider() override;

    // Reports entries (OnTriggerEnter) instead of being a solid shape; false by default.
    bool isTrigger = false;
    // Centre of the shape in the node's own space; (0, 0, 0) by default.
    Vec3 center{0, 0, 0};

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    Shape GetShape() const { return shape_; }
    // The body this collider moves with (the nearest running one on its node or above);
    // null for a fixed collider.
    KinematicBody* AttachedBody() const;

private:
    // Only the shapes the trigger system knows how to place can be made.
    friend class BoxCollider;
    friend class SphereCollider;
    friend class TriggerSystem;
    explicit Collider(Shape shape) : shape_(shape) {}

    Shape shape_;
    TriggerSystem* system_ = nullptr;  // the system it is registered with, while it runs
    int32_t slot_ = -1;                // its place in the system's tables
};

}  // namespace Platform
