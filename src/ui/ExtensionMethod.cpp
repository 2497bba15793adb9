/*
 * Joins the buttons given to it to one shared event: a button's onClick calls ClickButton, which
 * raises OnButtonClicked for its listeners.
 */
#include "ui/ExtensionMethod.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace UI::Panels {

void ExtensionMethod::PlayButtonClickSound(Platform::Button* button) {
    if (!button) {
        Platform::Log::Error("PlayButtonClickSound: no button given");
        return;
    }
    button->onClick.Subscribe(&ExtensionMethod::ClickButton);
}

void ExtensionMethod::ClickButton() {
    OnButtonClicked.Raise();
}

}  // namespace UI::Panels
