#pragma once
// A control that does something when tapped: down and up on it, while it is interactable.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised on every tap; each subscription is called, so one added twice runs twice.
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Taps it from code (a keyboard shortcut, a test); does nothing when not interactable.
    void Press();
};
SR_DECLARE_COMPONENT(Button);

}  // namespace Platform
