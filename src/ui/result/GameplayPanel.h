#pragma once
// The panel of a run. It has nothing to press; at the finish it brings up the comparison
// display, which stays up until the next run turns it off.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "ui/UIPanel.h"
#include "ui/result/ComparisonPanel.h"

namespace UI::Panels {

class GameplayPanel : public UIPanel {
public:
    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

private:
    void ShowComparison();

    Platform::Ref<ComparisonPanel> _comparisonPanel;  // the comparison display; none
};
SR_DECLARE_COMPONENT(GameplayPanel);

}  // namespace UI::Panels
