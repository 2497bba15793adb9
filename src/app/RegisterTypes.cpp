/*
 * Gathers the modules' registration functions into one call, which main makes before it checks the
 * component declarations and before RunGame loads a scene. A new module's function has to be added
 * here.
 */
#include "app/RegisterTypes.h"

#include "economy/RegisterTypes.h"
#include "game/RegisterTypes.h"
#include "levels/RegisterTypes.h"
#include "ranking/RegisterTypes.h"
#include "retention/RegisterTypes.h"
#include "save/RegisterTypes.h"
#include "services/RegisterTypes.h"
#include "ui/RegisterTypes.h"

namespace App {

void RegisterTypes() {
    Game::RegisterSaveTypes();
    Game::RegisterEconomyTypes();
    Game::RegisterLevelTypes();
    Game::RegisterGameplayTypes();
    Game::RegisterServiceTypes();
    Game::RegisterUiTypes();
    Game::RegisterRetentionTypes();
    Game::RegisterRankingTypes();
}

}  // namespace App
