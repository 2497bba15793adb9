#include "ui/menu/InventoryPanel.h"

#include "platform/core/ComponentRegistry.h"

namespace UI::Panels {

SR_REGISTER_COMPONENT(InventoryPanel);

}  // namespace UI::Panels
