#include "ui/menu/CasualMenuPanel.h"

#include "platform/core/ComponentRegistry.h"

namespace UI::Panels {

SR_REGISTER_COMPONENT(CasualMenuPanel);

}  // namespace UI::Panels
