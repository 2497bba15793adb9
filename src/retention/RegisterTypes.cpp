#include "retention/RegisterTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "retention/NotificationManager.h"
#include "retention/RateUsHandler.h"
#include "retention/RateUsPanel.h"
#include "ui/RegisterTypes.h"

namespace Game {

void RegisterRetentionTypes() {
    RegisterUiTypes();
    SR_REGISTER_COMPONENT(Retention::NotificationManager);
    SR_REGISTER_COMPONENT(Retention::RateUsHandler);
    SR_REGISTER_COMPONENT(Retention::RateUsPanel);
}

}  // namespace Game
