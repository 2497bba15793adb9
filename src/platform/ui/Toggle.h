#pragma once
// An on/off control: each tap flips it; its check graphic shows while it is on.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // shown while on (the check mark); none
    Event<bool> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool on, bool notify);

    bool isOn_ = true;  // authored as "isOn"; on
};
SR_DECLARE_COMPONENT(Toggle);

}  // namespace Platform
