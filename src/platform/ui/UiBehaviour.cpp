/*
 * Raises one shared counter whenever a UI component is constructed or destroyed, and finds a
 * node's enabled part by role. The lookup uses the UI system's parts while an engine is current
 * and scans the node's components otherwise.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiNodeParts.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace Platform {
namespace {
uint64_t g_partsVersion = 1;
}  // namespace

UiBehaviour::UiBehaviour() {
    ++g_partsVersion;
}
UiBehaviour::~UiBehaviour() {
    ++g_partsVersion;
}
uint64_t UiBehaviour::PartsVersion() {
    return g_partsVersion;
}

UiRect* UiBehaviour::OwnRect() const {
    return FindUiPart<UiRect>(Node(), UiRole::Rect);
}

UiBehaviour* FindUiPart(const SceneNode& node, UiRole role) {
    const UiNodeParts parts = Engine::HasCurrent() ? UiSystem::Get().Parts(node) : UiNodeParts::Scan(node);
    UiBehaviour* part = parts.Get(role);
    return part && part->Enabled() ? part : nullptr;
}

}  // namespace Platform
