/*
 * Keeps an on/off state and its check graphic in step. Loading, setter calls and clicks all go
 * through Set, which raises onValueChanged when the state really changed and the caller asked for
 * it.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Toggle::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v("graphic", graphic);
    v("isOn", isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    Set(isOn_, false);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    const bool changed = isOn_ != on;
    // Stored before the event goes out, so a listener that reads IsOn sees the new state.
    isOn_ = on;
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
    if (changed && notify) onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace Platform
