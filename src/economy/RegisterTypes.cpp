#include "economy/RegisterTypes.h"

#include "economy/CurrencyController.h"
#include "economy/CurrencyManager.h"
#include "platform/app/RegisterTypes.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterEconomyTypes() {
    Platform::RegisterAppTypes();
    SR_REGISTER_COMPONENT(Casual::Scripts::CurrencyController);
    SR_REGISTER_COMPONENT(Casual::Scripts::CurrencyManager);
}

}  // namespace Game
