/*
 * Puts the light on the render system's list while it is enabled and exposes its settings by name
 * to field visitors.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/RenderSystem.h"

namespace Platform {

void Light::Reflect(FieldVisitor& v) {
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
    v("shadowBias", shadowBias);
    v("shadowNormalBias", shadowNormalBias);
}

void Light::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Light::OnDisable() {
    // Looked up and checked, unlike in OnEnable, because there may be no render system left to
    // leave.
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

Vec3 Light::Direction() const {
    return glm::normalize(Node().Forward());
}

}  // namespace Platform
