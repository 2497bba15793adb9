#include "ui/menu/InventoryPanel.h"

namespace UI::Panels {}  // namespace UI::Panels
