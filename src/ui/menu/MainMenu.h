#pragma once
// The main page of the menu. While it is active it ticks once a second, in real time, for
// the countdowns of the daily features: at once whenever the page becomes active, then
// after every second for as long as it stays active, also while the game is paused.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class MainMenu : public UIPanel {
public:
    // Raised on every tick; the daily features add and remove their refreshers here.
    Platform::Event<> onMainMenuUpdatePerSecond;

    void OnEnable() override;

private:
    Platform::Routine UpdatePerSecond();

    Platform::RoutineId _tick;
};
SR_DECLARE_COMPONENT(MainMenu);

}  // namespace UI::Panels
