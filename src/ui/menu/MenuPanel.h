#pragma once
// The part of the menu with the settings button: a press opens the settings card, or
// closes it when it is open.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class MenuPanel : public UIPanel {
public:
    Platform::Ref<Platform::Button> settingsButton;  // opens and closes the settings; none
    Platform::Ref<UIPanel> settingsPanel;            // the settings card; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

private:
    void ToggleSettings();
};
SR_DECLARE_COMPONENT(MenuPanel);

}  // namespace UI::Panels
