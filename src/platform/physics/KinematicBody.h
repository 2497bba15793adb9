#pragma once
// Marks a node that the game moves itself (the shoe): its colliders, and those of its
// children, are the moving side of contacts. Fixed colliders are never tested against each
// other, which keeps a track full of triggers cheap.
//
// A collider finds its body when it is enabled, and again whenever a body is enabled or
// disabled. Copies instantiated under the body (attachments in the shoe's slots) belong to
// it at once; a running collider moved under a body with SetParent belongs to it from the
// next time it or a body is switched on.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Platform {

class KinematicBody : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
SR_DECLARE_COMPONENT(KinematicBody);

}  // namespace Platform
