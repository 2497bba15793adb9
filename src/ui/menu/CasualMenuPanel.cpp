#include "ui/menu/CasualMenuPanel.h"

namespace UI::Panels {}  // namespace UI::Panels
