/*
 * Enters the game's component types, and one asset type, in the platform's registries through a
 * single function. Nothing here registers itself at load time: the entries are made when
 * RegisterGameplayTypes is called, and a class whose header is merely included gets no entry from
 * it. The platform's application types go in ahead of the game's own.
 */
#include "game/RegisterTypes.h"

#include "game/AnimationController.h"
#include "game/CameraController.h"
#include "game/ColorGate.h"
#include "game/DoublePickup.h"
#include "game/Finish.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "game/GameSettingsHandler.h"
#include "game/GameplayController.h"
#include "game/InputHandler.h"
#include "game/LevelTextSetter.h"
#include "game/MatchedUpgrades.h"
#include "game/Money3D.h"
#include "game/MoneyCollector.h"
#include "game/Obstacle.h"
#include "game/ParticleTrigger.h"
#include "game/PassBurst.h"
#include "game/PlayerController.h"
#include "game/Shoe.h"
#include "game/ShoeLook.h"
#include "game/SneakerPart.h"
#include "game/TapToStart.h"
#include "game/UpgradeAnimBack.h"
#include "game/UpgradeAnimFront.h"
#include "game/UpgradeAnimSide.h"
#include "game/UpgradeAnimVirtual.h"
#include "game/UpgradePickup.h"
#include "game/UpgradePosition.h"
#include "game/Upgrades.h"
#include "platform/app/RegisterTypes.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterGameplayTypes() {
    // Called from here so that one call to this function covers both the platform's application
    // types and the game's.
    Platform::RegisterAppTypes();
    // These lines sit inside namespace Game, so its own types are written bare, while those of
    // RunnerTools::Scripts need their full path.
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::AnimationController);
    SR_REGISTER_COMPONENT(CameraController);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::ColorGate);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::DoublePickup);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::Finish);
    SR_REGISTER_COMPONENT(GameManager);
    SR_REGISTER_COMPONENT(GameSettingsHandler);
    SR_REGISTER_COMPONENT(GameplayController);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::InputHandler);
    SR_REGISTER_COMPONENT(LevelTextSetter);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::MatchedUpgrades);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::Money3D);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::MoneyCollector);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::Obstacle);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::ParticleTrigger);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::PassBurst);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::PlayerController);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::Shoe);
    SR_REGISTER_COMPONENT(TapToStart);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::UpgradeAnimBack);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::UpgradeAnimFront);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::UpgradeAnimSide);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::UpgradeAnimVirtual);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::UpgradePickup);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::UpgradePosition);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::Upgrades);
    // GameSettings goes through the asset macro, unlike GameSettingsHandler above, which is a
    // component.
    SR_REGISTER_ASSET(GameSettings);
    // ShoeLook shows what a new component needs: SR_DECLARE_COMPONENT after the class in its
    // header, that header included above, and a line here.
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::ShoeLook);
    SR_REGISTER_COMPONENT(RunnerTools::Scripts::SneakerPart);
}

}  // namespace Game
