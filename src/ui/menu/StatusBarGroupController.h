#pragma once
// Keeps a row of status widgets (the currency counters) where its layout last put them:
// each time its panel is shown the row's layout group and size fitter are switched off, at
// once and again a frame later, so counters that grow while the panel is up do not shuffle
// the row. That holds from the first showing on; the first time, the row is laid out once
// just before.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class StatusBarGroupController : public Platform::Component {
public:
    Platform::Ref<UIPanel> parentPanel;  // the panel the row belongs to; none
    Platform::Ref<Platform::HorizontalLayoutGroup> horizontalLayoutGroup;  // the row's layout; none
    Platform::Ref<Platform::ContentSizeFitter> contentSizeFitter;          // the row's size fitter; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void Activate();

private:
    void Freeze();
};
SR_DECLARE_COMPONENT(StatusBarGroupController);

}  // namespace UI::Panels
