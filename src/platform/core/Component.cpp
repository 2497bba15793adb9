/*
 * Connects a component to its node and to the engine, which does the actual work of enabling and
 * of running routines.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"

namespace Platform {

Component::~Component() = default;

const std::string& Component::Name() const {
    return node_->Name();
}

// The fallback is static so that the returned reference stays valid.
const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return typeName_ ? *typeName_ : unknown;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Off a live node only the flag changes.
    if (node_ && node_->IsLive()) node_->GetScene()->GetEngine().RefreshComponent(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
    Engine::Current().StopRoutine(id);
}
void Component::StopAllCoroutines() {
    Engine::Current().StopRoutines(*this);
}

}  // namespace Platform
