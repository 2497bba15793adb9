#pragma once
// The overlay with the run's money counter; the panel manager shows it only during a run.
#include "economy/CurrencyController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class CurrencyPanel : public UIPanel {
public:
    // The in-run money counter on this panel; none.
    Platform::Ref<Casual::Scripts::CurrencyController> currencyController;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
};
SR_DECLARE_COMPONENT(CurrencyPanel);

}  // namespace UI::Panels
