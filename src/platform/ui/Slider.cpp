/*
 * Keeps one number within limits and mirrors it in the anchors of a fill and a handle. Code and
 * touches meet in Set, which clamps the value, redraws and then raises the event; touches get
 * there through UpdateDrag, which turns a screen point into a share of the track. Both directions
 * of that mapping use AxisIndex and Reversed, so they must stay in step.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSpace.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
}

void Slider::Awake() {
    Selectable::Awake();
    // Brings an authored value within the limits without raising onValueChanged.
    value_ = Clamped(value_);
    UpdateVisuals();
}

int Slider::AxisIndex() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// The limits are sorted first because std::clamp needs lo <= hi, and minValue may be the larger.
// NaN would pass through std::clamp, so it becomes the lower limit. With whole numbers from 0 to
// 10, 3.6 gives 4.
float Slider::Clamped(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

// Also works with swapped limits: from 10 to 0, a value of 7 gives (7 - 10) / (0 - 10) = 0.3.
// Equal limits would divide by zero, so they give 0.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since the limits or the direction may have changed. It
    // comes before the event, so listeners find the fill and the handle already moved.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    const float n = NormalizedValue();
    if (UiRect* fill = fillRect.Get()) {
        auto* image = FindUiPart<UiImage>(fill->Node(), UiRole::Graphic);
        // A Filled image keeps its full rectangle and shows the value through fillAmount; others
        // are stretched by their anchors. At 0.25, the fill spans 0 to 0.25, or 0.75 to 1 when
        // reversed.
        Vec2 lo(0), hi(1);
        if (image && image->type == UiImage::Type::Filled) {
            image->fillAmount = n;
        } else if (Reversed()) {
            lo[axis] = 1 - n;
        } else {
            hi[axis] = n;
        }
        if (fill->AnchorMin() != lo) fill->SetAnchorMin(lo);
        if (fill->AnchorMax() != hi) fill->SetAnchorMax(hi);
    }
    if (UiRect* handle = handleRect.Get()) {
        Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
        if (handle->AnchorMin() != lo) handle->SetAnchorMin(lo);
        if (handle->AnchorMax() != hi) handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& d) {
    // The track is the handle's or the fill's parent: what both move within.
    UiRect* track = nullptr;
    if (UiRect* h = handleRect.Get()) track = h->ParentRect();
    if (!track)
        if (UiRect* f = fillRect.Get()) track = f->ParentRect();
    if (!track) track = OwnRect();
    if (!track) return;
    Vec2 local;
    if (!UiSpace::ScreenPointToLocalPointInRectangle(*track, d.position, nullptr, local)) return;
    const Rect r = track->GetRect();
    const int axis = AxisIndex();
    const float size = r.Size()[axis];
    if (size <= 0) return;
    // On a track 200 wide whose left edge is at -100, a touch at 50 gives 150 / 200 = 0.75, or
    // 0.25 when reversed. Touches past the ends stick to the nearest limit.
    float n = Clamp01((local[axis] - r.Min()[axis]) / size);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& d) {
    Selectable::OnPointerDown(d);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    d.useDragThreshold = false;
    UpdateDrag(d);
}

void Slider::OnDrag(PointerEventData& d) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(d);
}

}  // namespace Platform
