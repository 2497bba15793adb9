/*
 * Finds the run's shared objects by walking from the GameManager instance to the gameplay
 * controller and on to what that refers to. Nothing is stored between calls, so each one sees the
 * references as they stand at that moment.
 */
#include "game/RunReferences.h"

#include "economy/CurrencyController.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "levels/LevelController.h"

namespace RunnerTools::Scripts {

Game::GameplayController* RunReferences::Gameplay() {
    Game::GameManager* manager = Game::GameManager::Instance();
    return manager ? manager->gameplayController.Get() : nullptr;
}

LevelController* RunReferences::Levels() {
    Game::GameplayController* gameplay = Gameplay();
    return gameplay ? gameplay->levelController.Get() : nullptr;
}

LevelData* RunReferences::ActiveLevelData() {
    LevelController* levels = Levels();
    // The record can itself be null while the level controller exists, so a null result does not
    // tell which of the two is missing.
    return levels ? levels->activeLevelData : nullptr;
}

Game::CameraController* RunReferences::Cameras() {
    Game::GameplayController* gameplay = Gameplay();
    return gameplay ? gameplay->cameraController.Get() : nullptr;
}

Casual::Scripts::CurrencyController* RunReferences::RunMoney() {
    Game::GameplayController* gameplay = Gameplay();
    return gameplay ? gameplay->currencyController.Get() : nullptr;
}

}  // namespace RunnerTools::Scripts
