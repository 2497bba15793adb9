#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle, set by a tap or
// a drag along it. Setting it from code raises onValueChanged only when it changes, and
// SetValueWithoutNotify never does.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

#include <cstdint>

namespace Platform {

class UiRect;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction : int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<UiRect> fillRect;                          // stretched from the start to the value; none
    Ref<UiRect> handleRect;                        // moved to the value; none
    Direction direction = Direction::LeftToRight;  // where the minimum is; on the left
    float minValue = 0;                            // 0
    float maxValue = 1;                            // 1
    bool wholeNumbers = false;                     // the value snaps to integers; false
    Event<float> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int AxisIndex() const;
    bool Reversed() const;

    float value_ = 0;  // authored as "value"; 0
};
SR_DECLARE_COMPONENT(Slider);

}  // namespace Platform

SR_ENUM(Platform::Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
