#pragma once
// The intro screen: one second after it is shown the game moves on to the loading screen.
#include "platform/core/ComponentRegistry.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class IntroPanel : public UIPanel {
public:
    static constexpr float kShowTime = 1.0f;

protected:
    void OnShowPanel() override;
};
SR_DECLARE_COMPONENT(IntroPanel);

}  // namespace UI::Panels
