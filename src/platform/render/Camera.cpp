/*
 * Registers cameras with the render system while they are enabled and converts points between
 * world, viewport and screen. The matrices are worked out on each call from the node's pose, the
 * lens fields and the current screen size, so nothing is cached that could go stale. The screen
 * conversions scale the viewport ones by the pixel size.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Camera::Reflect(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("depth", depth);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("skyTopColor", skyTopColor);
    v("skyBottomColor", skyBottomColor);
}

void Camera::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Camera::OnDisable() {
    // Looked up with FindSystem because the render system may be absent by now; then there is
    // nothing to leave.
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* system = Engine::Current().FindSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

int Camera::pixelWidth() const {
    return RenderSystem::Get().ScreenSize().x;
}
int Camera::pixelHeight() const {
    return RenderSystem::Get().ScreenSize().y;
}

float Camera::aspect() const {
    const Vec2i s = RenderSystem::Get().ScreenSize();
    // A height of 0 counts as 1, so the division holds.
    return static_cast<float>(s.x) / static_cast<float>(std::max(s.y, 1));
}

Mat4 Camera::ViewMatrix() const {
    const SceneNode& n = Node();
    const Vec3 p = n.Position();
    const Quat r = n.Rotation();
    // Only position and rotation are used, so the node's scale does not affect the view.
    return glm::lookAt(p, p + r * Axis::Forward, r * Axis::Up);
}

Mat4 Camera::ProjectionMatrix() const {
    // The limits keep the projection from degenerating: near 0.3 with far 0 gives a far plane of
    // 0.31.
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    const float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(fov * kDegToRad, aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const Vec3 view = Vec3(ViewMatrix() * Vec4(world, 1.0f));
    // A point in the camera's own plane has w near 0, so a tiny value replaces it. Behind the
    // camera w is negative and x and y come out mirrored; callers tell by a negative z.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // The angle limits must match those in ProjectionMatrix, or this stops being the inverse of
    // WorldToViewportPoint. With 60 degrees, aspect 2 and viewport (1, 0.5, 10), the local x is
    // 0.577 * 2 * 10, about 11.5, and y is 0.
    const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad);
    const float z = viewport.z;
    const Vec3 local((viewport.x * 2 - 1) * tanHalf * aspect() * z, (viewport.y * 2 - 1) * tanHalf * z, z);
    return Node().Position() + Node().Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

}  // namespace Platform
