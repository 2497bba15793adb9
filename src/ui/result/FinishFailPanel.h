#pragma once
// The screen after a lost run: the fail sound, a retry that goes back to the menu with the
// same level, and (when offered) a pass that skips the level as if it had been won.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/Button.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class FinishFailPanel : public UIPanel {
public:
    static constexpr const char* kPassEvent = "FailRewarded";

    bool skipButtonActive = true;                 // offer the pass button; true
    Platform::Ref<Platform::Button> retryButton;  // back to the menu, same level; none
    Platform::Ref<Platform::Button> passButton;   // skips the level; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void PassLevel();
    // Skips the level, reports it, and goes to the menu about two frames later, once the
    // level change has settled.
    void PassSuccess();

protected:
    void OnShowPanel() override;

private:
    void Retry();

    Platform::DelayedCall _returnCall;
};
SR_DECLARE_COMPONENT(FinishFailPanel);

}  // namespace UI::Panels
