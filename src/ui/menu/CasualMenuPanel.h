#pragma once
// The panel opened for the menu: the main page, the page bar, the status bar and the
// settings, all under it. It behaves like any panel.
#include "platform/core/ComponentRegistry.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class CasualMenuPanel : public UIPanel {};
SR_DECLARE_COMPONENT(CasualMenuPanel);

}  // namespace UI::Panels
