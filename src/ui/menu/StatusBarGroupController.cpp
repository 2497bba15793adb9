#include "ui/menu/StatusBarGroupController.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/tween/DelayedCall.h"

namespace UI::Panels {

void StatusBarGroupController::Reflect(Platform::FieldVisitor& v) {
    v("parentPanel", parentPanel, Platform::FieldFlags::Required);
    v("horizontalLayoutGroup", horizontalLayoutGroup);
    v("contentSizeFitter", contentSizeFitter);
}

// On waking rather than on the first frame: the panel wakes the row by showing itself and
// announces the show in the same call, before any frame has run.
void StatusBarGroupController::Awake() {
    if (!parentPanel) {
        Platform::ErrorOn(*this, "parentPanel is not set");
        return;
    }
    parentPanel->OnPanelShown.Subscribe(this, &StatusBarGroupController::Activate);
}

void StatusBarGroupController::OnDestroy() {
    if (UIPanel* panel = parentPanel.Get())
        panel->OnPanelShown.Unsubscribe(this, &StatusBarGroupController::Activate);
}

void StatusBarGroupController::Activate() {
    // Laid out once before the first freeze: a row whose panel was hidden from the first
    // frame on was never laid out and would freeze in its authored places. Later shows keep
    // that layout (a switched-off group no longer counts towards the fitter's size).
    auto* group = horizontalLayoutGroup.Get();
    if (group && group->Enabled()) {
        if (auto* fitter = contentSizeFitter.Get(); fitter && fitter->Enabled()) fitter->Fit();
        group->Arrange();
    }
    Freeze();
    // Again after this frame, for whatever switched them back on while the panel opened.
    Platform::Ref<StatusBarGroupController> self(this);
    Platform::DelayedCall(
        Platform::Time::UnscaledDeltaTime(),
        [self] {
            if (StatusBarGroupController* c = self.Get()) c->Freeze();
        },
        true)
        .SetLink(this);
}

void StatusBarGroupController::Freeze() {
    if (auto* group = horizontalLayoutGroup.Get()) group->SetEnabled(false);
    if (auto* fitter = contentSizeFitter.Get()) fitter->SetEnabled(false);
}

}  // namespace UI::Panels
