#pragma once
// The inventory page of the menu. It has no behaviour of its own yet: the page bar and
// whoever listens to it show and hide it.
#include "platform/core/ComponentRegistry.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class InventoryPanel : public UIPanel {};
SR_DECLARE_COMPONENT(InventoryPanel);

}  // namespace UI::Panels
