/*
 * Keeps a collider registered with its scene's trigger system while it is enabled, and finds the
 * body that moves it by climbing the node tree.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/TriggerSystem.h"

namespace Platform {

Collider::~Collider() {
    // Unregister and the system's own destructor both null system_, so whichever goes first, this
    // runs at most once.
    if (system_) system_->Unregister(*this);
}

void Collider::Reflect(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("center", center);
}

void Collider::OnEnable() {
    Scene* scene = Node().GetScene();
    // A collider already holding a slot must not take a second one.
    if (!scene || system_) return;
    scene->GetEngine().GetSystem<TriggerSystem>().Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(*this);
}

KinematicBody* Collider::AttachedBody() const {
    for (const SceneNode* n = &Node(); n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* body = dynamic_cast<KinematicBody*>(c.get()); body && body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

}  // namespace Platform
