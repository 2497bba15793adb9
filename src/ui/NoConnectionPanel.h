#pragma once
// Shown when a run may not start for lack of internet; its button repeats the check.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class NoConnectionPanel : public UIPanel {
public:
    Platform::Ref<Platform::Button> retryConnectionButton;  // repeats the connectivity check; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

private:
    void Retry();
};
SR_DECLARE_COMPONENT(NoConnectionPanel);

}  // namespace UI::Panels
