#include "platform/app/UiOccluder.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

#include <cmath>

namespace Platform {

void UiOccluder::Reflect(FieldVisitor& v) {
    v("inset", inset);
}

void UiOccluder::OnEnable() {
    RenderSystem::Get().AddOccluder(this);
}

void UiOccluder::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->RemoveOccluder(this);
}

bool UiOccluder::OccludedRect(Vec2& min, Vec2& max) {
    const SceneNode& node = Node();
    const UiRect* rect = node.GetComponent<UiRect>();
    const Graphic* graphic = node.GetComponent<Graphic>();
    const Canvas* canvas = node.GetComponentInParent<Canvas>();
    if (!rect || !graphic || !canvas || !graphic->IsActiveAndEnabled() || !canvas->IsActiveAndEnabled())
        return false;
    // Anything seen through it, and it hides nothing.
    if (graphic->color.a * graphic->Tint().a < 1.0f || FadeGroup::Resolve(node).alpha < 1.0f) return false;
    // A turned panel is not a screen rectangle; it is left alone.
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    if (std::abs(corners[0].x - corners[1].x) > 0.5f || std::abs(corners[0].y - corners[3].y) > 0.5f)
        return false;
    // Canvas space is screen pixels: the node's scale (the canvas's included) turns canvas
    // units into pixels.
    const float in = inset * std::abs(node.LossyScale().x);
    min = Vec2(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)) + Vec2(in);
    max = Vec2(std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)) - Vec2(in);
    return max.x > min.x && max.y > min.y;
}

}  // namespace Platform
