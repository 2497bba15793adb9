/*
 * Registers the level component types and the LevelData asset type with the platform, after the
 * platform's own app types. One call to the single function here does it all.
 */
#include "levels/RegisterTypes.h"

#include "levels/FinishController.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/MovingPart.h"
#include "levels/RuntimeLevelCreator.h"
#include "levels/SceneLevelController.h"
#include "levels/Stage.h"
#include "levels/UpgradeObject.h"
#include "platform/app/RegisterTypes.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterLevelTypes() {
    // Called from here so that whoever registers the level types gets the app types too, and gets
    // them first.
    Platform::RegisterAppTypes();
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::FinishController);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::LevelController);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::LevelManager);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::MovingPart);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::RuntimeLevelCreator);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::SceneLevelController);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::Stage);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::UpgradeObject);
    // LevelData is loaded as an asset and not attached to a node, so it goes through the asset
    // macro.
    SR_REGISTER_ASSET(RunnerTools::Scripts::LevelData);
}

}  // namespace Game
