/*
 * Scrolls a content rectangle behind a viewport by drag, by inertia and by a spring at the edges.
 * OnBeginDrag() records the starting points, OnDrag() places the content relative to them, and
 * LateUpdate() samples the velocity during a drag and uses it up after release. UpdateBounds()
 * measures view and content in the viewport's space, and CalculateOffset() works from those stored
 * bounds, so they must be refreshed before it is called.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSpace.h"

#include <cmath>
#include <limits>

namespace Platform {

namespace {
// Damps an overshoot so that it approaches viewSize however far the finger goes, keeping its sign:
// with a view of 100, an overshoot of 100 becomes about 35.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards the target, as camera and UI motions usually use.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smooth time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of exp(-x), which keeps the spring stable for long frames.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A step that passes the target is stopped on it, and the velocity becomes 0, so the content
    // does not swing back and forth.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

void ScrollView::Reflect(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
}

// Forgets a drag in progress, so after enabling again the content neither follows the old finger
// nor coasts on.
void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2(0);
}

UiRect* ScrollView::View() const {
    if (UiRect* v = viewport.Get()) return v;
    return OwnRect();
}

Vec2 ScrollView::WithAxis(int axis, float value) {
    Vec2 p = NormalizedPosition();
    p[axis] = value;
    return p;
}

void ScrollView::UpdateBounds() {
    UiRect* view = View();
    UiRect* c = content.Get();
    viewBounds_ = view ? view->GetRect() : Rect{};
    if (!view || !c) {
        contentBounds_ = Rect{};
        return;
    }
    c->SyncChain();
    view->SyncChain();
    // The content's corners in the viewport's space.
    const Mat4 toView = view->Node().WorldToLocal() * c->Node().LocalToWorld();
    contentBounds_ = UiSpace::TransformBounds(toView, c->GetRect());
    // Content smaller than the view is padded out around its pivot, so it rests by it.
    Vec2 lo = contentBounds_.Min(), hi = contentBounds_.Max();
    const Vec2 excess = viewBounds_.Size() - contentBounds_.Size();
    const Vec2 pivot = c->Pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // With a view of 100, content of 60 and pivot 1, the low edge drops by 40 and the high
            // edge stays, so vertically the content rests against the top.
            lo[a] -= excess[a] * pivot[a];
            hi[a] += excess[a] * (1 - pivot[a]);
        }
    contentBounds_ = Rect::MinMax(lo, hi);
}

// Returns the move that would bring the content, once shifted by delta, back to the edge it has
// left. For a view from 0 to 100, content from 10 to 210 gives -10. The small tolerance keeps
// rounding noise from counting as an overshoot.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    const Vec2 lo = contentBounds_.Min() + delta, hi = contentBounds_.Max() + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.xMin() - lo.x;
        const float maxOffset = viewBounds_.xMax() - hi.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = viewBounds_.yMin() - lo.y;
        const float maxOffset = viewBounds_.yMax() - hi.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 position) {
    UiRect* c = content.Get();
    if (!c) return;
    const Vec2 current = c->AnchoredPosition();
    // An axis that does not scroll keeps its present coordinate, whatever the caller asked for.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// 0 shows the left or bottom end of the content and 1 the right or top end. For a view from 0 to
// 100 and content from -50 to 250, 200 is hidden and the result is 50 / 200 = 0.25. When nothing
// is hidden there is no range to divide by, so the answer is just 0 or 1.
Vec2 ScrollView::NormalizedPosition() {
    UpdateBounds();
    Vec2 n(0);
    for (int a = 0; a < 2; ++a) {
        const float hidden = contentBounds_.Size()[a] - viewBounds_.Size()[a];
        if (hidden <= 0.001f)
            n[a] = viewBounds_.Min()[a] > contentBounds_.Min()[a] + 0.001f ? 1.0f : 0.0f;
        else
            n[a] = (viewBounds_.Min()[a] - contentBounds_.Min()[a]) / hidden;
    }
    return n;
}

void ScrollView::SetNormalizedAxis(int axis, float value) {
    UiRect* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // The reverse of NormalizedPosition(): value 0.25 with 200 hidden and the view starting at 0
    // puts the content's low edge at -50, and the position moves by the difference from where that
    // edge is now.
    const float contentMin = viewBounds_.Min()[axis] - value * hidden;
    Vec2 p = c->AnchoredPosition();
    p[axis] += contentMin - contentBounds_.Min()[axis];
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
    // Leftover inertia would otherwise carry the content away from the position just set.
    velocity_ = Vec2(0);
}

void ScrollView::OnBeginDrag(PointerEventData& d) {
    UiRect* view = View();
    UiRect* c = content.Get();
    if (!view || !c || !IsActiveAndEnabled()) return;
    UpdateBounds();
    // From where the finger went down, so the content keeps under it past the drag threshold.
    if (!UiSpace::ScreenPointToLocalPointInRectangle(*view, d.pressPosition, nullptr, pointerStart_)) return;
    // Pairs with pointerStart_: OnDrag() adds the finger's travel since that point to this
    // position.
    contentStart_ = c->AnchoredPosition();
    previousPosition_ = contentStart_;
    velocity_ = Vec2(0);
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& d) {
    UiRect* view = View();
    UiRect* c = content.Get();
    if (!dragging_ || !view || !c) return;
    Vec2 local;
    if (!UiSpace::ScreenPointToLocalPointInRectangle(*view, d.position, nullptr, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag, not from the last event, so the edge resistance does
    // not build up from one event to the next.
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it is now, so the planned move is passed as a
    // difference.
    const Vec2 offset = CalculateOffset(position - c->AnchoredPosition());
    // This puts the content exactly on the edge; the elastic case then lets it back out by the
    // damped part of the overshoot.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewBounds_.Size()[a]);
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData&) {
    // The velocity is kept, as LateUpdate() coasts on it from here.
    dragging_ = false;
}

void ScrollView::LateUpdate() {
    UiRect* c = content.Get();
    if (!c || !View()) return;
    const float dt = Time::UnscaledDeltaTime();
    // Also protects the division by dt further down.
    if (dt <= 0) return;
    UpdateBounds();
    const Vec2 before = c->AnchoredPosition();
    const Vec2 offset = CalculateOffset(Vec2(0));
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
        Vec2 position = before;
        for (int a = 0; a < 2; ++a) {
            // The axes are handled separately: one can spring back from its edge while the other
            // still coasts.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(before[a], before[a] + offset[a], speed, elasticity, dt);
                // Speeds below 1 unit per second are cut to 0, so the motion ends instead of
                // creeping on.
                if (std::abs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // decelerationRate is the part of the speed left after one second, whatever the
                // frame rate: a rate of 0.25 leaves half after 0.5 s.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // The stored bounds still belong to the position before this step, hence the difference.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - before);
        SetContentPosition(position);
    }
    const Vec2 now = c->AnchoredPosition();
    if (dragging_ && inertia) {
        const Vec2 fresh = (now - previousPosition_) / dt;
        // Blends in each new sample to smooth out uneven finger movement: a frame of 0.02 s counts
        // for 0.2, and one of 0.1 s or longer replaces the old velocity.
        velocity_ = glm::mix(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    if (now != previousPosition_) onValueChanged.Raise(NormalizedPosition());
    // Stores the position read before the event, so if a handler moves the content, the next frame
    // sees that as a change too.
    previousPosition_ = now;
}

}  // namespace Platform
