#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"

namespace Platform {

SR_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace Platform
