/*
 * Registers the platform's app types and then the save components; a component class added to the
 * save code needs its own line here.
 */
#include "save/RegisterTypes.h"

#include "platform/app/RegisterTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "save/FactorySaveData.h"
#include "save/PlayerSaveData.h"
#include "save/SaveManager.h"

namespace Game {

void RegisterSaveTypes() {
    Platform::RegisterAppTypes();
    SR_REGISTER_COMPONENT(Save::FactorySaveData);
    SR_REGISTER_COMPONENT(Save::PlayerSaveData);
    SR_REGISTER_COMPONENT(Save::SaveManager);
}

}  // namespace Game
