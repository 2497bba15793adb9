/*
 * Ties the settings button to the settings card. Awake subscribes ToggleSettings to the click, and
 * each click chooses between showing and hiding by asking the card itself, so no open flag is kept
 * here that could disagree with it.
 */
#include "ui/menu/MenuPanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace UI::Panels {

void MenuPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("settingsButton", settingsButton, Platform::FieldFlags::Required);
    v("settingsPanel", settingsPanel, Platform::FieldFlags::Required);
}

void MenuPanel::Awake() {
    // Unset fields are reported but do not stop the page; ToggleSettings checks the card again on
    // each press.
    if (!settingsButton) Platform::ErrorOn(*this, "settingsButton is not set");
    if (!settingsPanel) Platform::ErrorOn(*this, "settingsPanel is not set");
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
