/*
 * Carries a run from start to result and prepares the level for the next one. StartGameplay sets
 * isActive_, which FinishGameplay needs and clears at once, while the result itself is announced
 * later by the FinishAfter coroutine. Level numbers come from the save data, and advancing them
 * goes through the level controller when there is one. NextLevel is the shared rebuild step, also
 * reached through the ReadyForFirstLevel event.
 */
#include "game/GameplayController.h"

#include "economy/CurrencyController.h"
#include "game/CameraController.h"
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "game/HapticManager.h"
#include "levels/LevelController.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "save/LevelSaveData.h"

namespace Game {

void GameplayController::Reflect(Platform::FieldVisitor& v) {
    v("cameraController", cameraController);
    v("levelController", levelController);
    v("currencyController", currencyController);
}

void GameplayController::Awake() {
    EventManager::ReadyForFirstLevel.Subscribe(this, &GameplayController::NextLevel);
}

void GameplayController::OnDestroy() {
    EventManager::ReadyForFirstLevel.Unsubscribe(this, &GameplayController::NextLevel);
}

void GameplayController::StartGameplay() {
    // Set before the event, so a listener that ends the run straight away is not turned down by
    // FinishGameplay.
    isActive_ = true;
    EventManager::OnGameplayStarted();
    Platform::Services::Analytics().ProgressionEvent(Platform::ProgressionStatus::Start,
                                                     Save::LevelSaveData::GetLevel());
}

void GameplayController::FinishGameplay(bool success, float delay, std::function<void()> onFinished) {
    // A call without an active run is dropped whole, including its onFinished callback.
    if (!isActive_) return;
    isActive_ = false;
    // The level just played, before the success below moves the number on.
    Platform::Services::Analytics().ProgressionEvent(
        success ? Platform::ProgressionStatus::Complete : Platform::ProgressionStatus::Fail,
        Save::LevelSaveData::GetLevel());
    // With level 7 stored, a success is reported as Complete for 7 and only then is the level
    // advanced; a failure leaves 7 in place.
    if (success) {
        if (levelController)
            levelController->IncreaseLevel(false);
        else
            Save::LevelSaveData::IncreaseLevel();
    }
    // The run already counts as inactive during the delay, so a second finish cannot start another
    // countdown.
    StartCoroutine(FinishAfter(success, delay, std::move(onFinished)));
}

Platform::Routine GameplayController::FinishAfter(bool success, float delay,
                                                  std::function<void()> onFinished) {
    // Even no delay waits for the next update, as a timer would.
    co_await Platform::Seconds(delay);
    // The callback runs before the broadcast, so whatever it prepares is ready when listeners,
    // GameManager among them, react to the result.
    if (onFinished) onFinished();
    EventManager::OnGameplayFinished(success);
    HapticManager::Haptic(success ? HapticType::Success : HapticType::Failure);
}

void GameplayController::NextLevel() {
    if (cameraController) cameraController->ActivateStartCamera();
    // The money counter belongs to a single run, so it is back at zero before the new level is
    // prepared.
    if (currencyController) currencyController->SetCurrencyAmount(0);
    if (levelController)
        levelController->PrepareNewLevel();
    else
        Platform::ErrorOn(*this, "has no level controller to build with");
}

void GameplayController::RestartLevel() {
    NextLevel();
}

void GameplayController::RetryGameplay() {
    isActive_ = true;
    NextLevel();
}

// Raises the finished event directly instead of through FinishGameplay, so it works without an
// active run, waits for no delay and sends no progression event.
void GameplayController::PrevLevel() {
    if (levelController) levelController->DecreaseLevel();
    EventManager::OnGameplayFinished(true);
    HapticManager::Haptic(HapticType::Success);
}

void GameplayController::GotoLevel(int value) {
    Save::LevelSaveData::SetLevel(value);
    if (levelController) levelController->CalculateCurrentLevelIndex();
    if (GameManager* gm = GameManager::Instance(); gm && gm->gameplayController)
        gm->gameplayController->FinishGameplay(true);
    else
        FinishGameplay(true);
}

// Moves the level number on without ending a run or calling NextLevel; listeners of OnLevelSkipped
// are told afterwards, when the new number is already in place.
void GameplayController::SkipLevel() {
    if (levelController)
        levelController->IncreaseLevel(false);
    else
        Save::LevelSaveData::IncreaseLevel();
    if (OnLevelSkipped.SubscriberCount() > 0) OnLevelSkipped.Raise();
}

}  // namespace Game
