#pragma once
// A window (the viewport) onto a larger content rectangle that a finger drags around.
// Let go, it glides on and slows down; dragged past the content's edge it gives like
// rubber (Elastic) or stops at the edge (Clamped), and springs back when let go.
// Put a Mask on the viewport to hide what lies outside it.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"

#include <cstdint>

namespace Platform {

class UiRect;

class ScrollView : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType : int32_t { Unrestricted, Elastic, Clamped };

    Ref<UiRect> content;      // what scrolls; none
    Ref<UiRect> viewport;     // the visible window; the scroll view's own node when none
    bool horizontal = false;  // scrolls sideways; false
    bool vertical = true;     // scrolls up and down; true
    MovementType movementType = MovementType::Elastic;  // what happens at the content's edges; Elastic
    float elasticity = 0.1f;                            // seconds the spring back takes, roughly; 0.1
    bool inertia = true;                                // glides on after a flick; true
    float decelerationRate = 0.135f;  // share of the speed left after a second of gliding; 0.135
    Event<Vec2> onValueChanged;       // raised with the normalized position when it moves

    void Reflect(FieldVisitor& v) override;
    void OnDisable() override;
    void LateUpdate() override;

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(WithAxis(0, v)); }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(WithAxis(1, v)); }
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2(0); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    UiRect* View() const;
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalizedAxis(int axis, float value);
    Vec2 WithAxis(int axis, float value);

    bool dragging_ = false;
    Vec2 velocity_{0};
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    Vec2 previousPosition_{0};
    Rect viewBounds_;
    Rect contentBounds_;
};
SR_DECLARE_COMPONENT(ScrollView);

}  // namespace Platform

SR_ENUM(Platform::ScrollView::MovementType, Unrestricted, Elastic, Clamped);
