#include "ui/menu/MainMenu.h"

namespace UI::Panels {

void MainMenu::OnEnable() {
    // The routine ends with the page's node; each return to the page starts a fresh one.
    // A routine left over from a component that was only switched off goes first, so there
    // is never more than one tick a second.
    StopCoroutine(_tick);
    _tick = StartCoroutine(UpdatePerSecond());
}

Platform::Routine MainMenu::UpdatePerSecond() {
    while (true) {
        onMainMenuUpdatePerSecond.Raise();
        co_await Platform::RealSeconds{1};
    }
}

}  // namespace UI::Panels
