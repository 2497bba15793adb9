/*
 * Fits the canvas node to the screen. Awake adds a rectangle if the node has none, enabling and
 * disabling add the canvas to the UI system and remove it, and Refresh works out size, position
 * and scale afresh from the current screen, so it may be called repeatedly.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace Platform {

void Canvas::Reflect(FieldVisitor& v) {
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    if (!RootRect()) Node().AddComponent<UiRect>();
    Refresh();
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
    Refresh();
}

void Canvas::OnDisable() {
    // With no current engine there is no UI system to leave.
    if (Engine::HasCurrent()) UiSystem::Get().RemoveCanvas(this);
}

UiRect* Canvas::RootRect() const {
    return OwnRect();
}

// With a 1080 x 1920 reference, a 2160 x 1920 screen and a match of 0.5, the logarithms are 1 and
// 0, the blend is 0.5 and the result is 2^0.5, about 1.41. Sizes of zero or less have no usable
// logarithm and give 1, which also keeps Refresh from dividing by zero.
float Canvas::ScaleFactor() const {
    const Vec2 screen = UiSystem::Get().ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Refresh() {
    UiRect* rect = RootRect();
    if (!rect) return;
    const Vec2 screen = UiSystem::Get().ScreenSize();
    const float scale = ScaleFactor();
    // With both anchors on one point the size delta is the whole size, and the centred pivot puts
    // the node at mid-screen.
    rect->SetAnchorMin(Vec2(0));
    rect->SetAnchorMax(Vec2(0));
    rect->SetPivot(Vec2(0.5f));
    rect->SetSizeDelta(screen / scale);
    rect->SetAnchoredPosition(screen * 0.5f);
    SceneNode& node = Node();
    // Written only when different, so a repeated Refresh leaves an unchanged transform alone.
    if (node.LocalScale() != Vec3(scale, scale, 1)) node.SetLocalScale(Vec3(scale, scale, 1));
    if (node.LocalRotation() != Quat(1, 0, 0, 0)) node.SetLocalRotation(Quat(1, 0, 0, 0));
}

Vec2 Canvas::ViewportToScreenPoint(Vec2 viewport) {
    return viewport * UiSystem::Get().ScreenSize();
}

Vec2 Canvas::ScreenToViewportPoint(Vec2 screen) {
    const Vec2 size = UiSystem::Get().ScreenSize();
    return Vec2(size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0);
}

}  // namespace Platform
