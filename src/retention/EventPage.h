#pragma once
// The menu's event page, the home of the daily missions, the login rewards and the wheel.
// While it is shown it ticks once a second in real time (at once when it appears, then
// every second, also while the game is paused), so the countdowns on its cards and panels
// stay current; the cards' controllers refresh on that tick.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "ui/UIPanel.h"

namespace Game {

class EventPage : public UI::Panels::UIPanel {
public:
    Platform::Event<> onEventPageUpdatePerSecond;

    void OnEnable() override;

private:
    Platform::Routine UpdatePerSecond();

    Platform::RoutineId _tick;
};
SR_DECLARE_COMPONENT(EventPage);

}  // namespace Game
