#pragma once
// One click notification for every button of the game, so the click sound is wired in one
// place: panels hand their buttons to PlayButtonClickSound once, and the sound effects
// listen to OnButtonClicked.
#include "platform/core/Event.h"

namespace Platform {
class Button;
}

namespace UI::Panels {

class ExtensionMethod {
public:
    ExtensionMethod() = delete;

    // Raised on every press of a wired button.
    static inline Platform::Event<> OnButtonClicked;

    // Adds one more click listener to the button: a button wired twice notifies twice.
    static void PlayButtonClickSound(Platform::Button* button);

private:
    static void ClickButton();
};

}  // namespace UI::Panels
