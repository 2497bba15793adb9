#pragma once
// Hands a rating request over to the store's review: on RateUsPanel::OnStartReview it asks
// the review service for a review flow and, when that succeeds, launches it. Errors end the
// routine quietly; nothing is retried. Subscribes on its first frame, leaves on destroy.
//
// A platform without an in-app review (the desktop) opens `settingsPanel`'s studio page
// instead, which the handler passes on before each request.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Routine.h"
#include "ui/settings/SettingsPanel.h"

namespace Game {

class RateUsHandler : public Platform::Component {
public:
    Platform::Ref<UI::Panels::SettingsPanel> settingsPanel;  // whose studio page a desktop opens; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void StartReviewProcess();

private:
    Platform::Routine ReviewRoutine();
};
SR_DECLARE_COMPONENT(RateUsHandler);

}  // namespace Game
