#include "ui/menu/MenuPanel.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace UI::Panels {

SR_REGISTER_COMPONENT(MenuPanel);

void MenuPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("settingsButton", settingsButton);
    v("settingsPanel", settingsPanel);
}

void MenuPanel::Awake() {
    if (!settingsButton) Platform::Log::Error("MenuPanel '" + Node().Path() + "': settingsButton is not set");
    if (!settingsPanel) Platform::Log::Error("MenuPanel '" + Node().Path() + "': settingsPanel is not set");
    if (settingsButton) settingsButton->onClick.Subscribe(this, &MenuPanel::ToggleSettings);
}

void MenuPanel::ToggleSettings() {
    UIPanel* settings = settingsPanel.Get();
    if (!settings) return;
    if (settings->IsShown())
        settings->HidePanel(true);
    else
        settings->ShowPanel();
}

}  // namespace UI::Panels
