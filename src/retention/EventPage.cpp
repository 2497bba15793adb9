/*
 * Drives the page's tick from a coroutine started on every enable.
 */
#include "retention/EventPage.h"

namespace Game {

void EventPage::OnEnable() {
    UIPanel::OnEnable();
    // Ends the previous loop first, so showing the page again cannot leave two ticking.
    StopCoroutine(_tick);
    _tick = StartCoroutine(UpdatePerSecond());
}

Platform::Routine EventPage::UpdatePerSecond() {
    while (true) {
        onEventPageUpdatePerSecond.Raise();
        co_await Platform::RealSeconds{1};
    }
}

}  // namespace Game
