#include "app/RegisterTypes.h"

#include "economy/RegisterTypes.h"
#include "game/RegisterTypes.h"
#include "levels/RegisterTypes.h"
#include "platform/app/UiAnimatedProperties.h"
#include "ranking/RegisterTypes.h"
#include "retention/RegisterTypes.h"
#include "save/RegisterTypes.h"
#include "services/RegisterTypes.h"
#include "ui/RegisterTypes.h"

namespace App {

void RegisterTypes() {
    // Clips animate the UI toolkit's properties too (a fade, a slide).
    Platform::RegisterUiAnimatedProperties();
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
