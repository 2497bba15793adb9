/*
 * Follows a run through three game events and turns a successful one into a collection record. The
 * start event must come first, as it sets the level id and the _running flag without which a
 * finish records nothing.
 */
#include "ui/menu/CollectionRecorder.h"

#include "game/EventManager.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "levels/LevelController.h"
#include "ui/menu/CollectionRecords.h"

namespace UI::Panels {

using Game::EventManager;

void CollectionRecorder::Awake() {
    EventManager::GameplayStarted.Subscribe(this, &CollectionRecorder::OnGameplayStarted);
    EventManager::UpdateComparisonPanel.Subscribe(this, &CollectionRecorder::OnComparison);
    EventManager::GameplayFinished.Subscribe(this, &CollectionRecorder::OnGameplayFinished);
}

void CollectionRecorder::OnDestroy() {
    EventManager::GameplayStarted.Unsubscribe(this, &CollectionRecorder::OnGameplayStarted);
    EventManager::UpdateComparisonPanel.Unsubscribe(this, &CollectionRecorder::OnComparison);
    EventManager::GameplayFinished.Unsubscribe(this, &CollectionRecorder::OnGameplayFinished);
}

void CollectionRecorder::OnGameplayStarted() {
    // Cleared before the lookups, so a run without level data cannot record a win under the
    // previous run's id.
    _running = false;
    _percent = 0;
    Game::GameManager* manager = Game::GameManager::Instance();
    Game::GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    RunnerTools::Scripts::LevelController* levels = gameplay ? gameplay->levelController.Get() : nullptr;
    // A hand-built test level has no level record and no place in the collection.
    if (!levels || !levels->activeLevelData) return;
    _levelId = levels->activeLevelData->levelID;
    _running = true;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the event passes its text by value
void CollectionRecorder::OnComparison(int percent, bool, std::string) {
    // Each verdict replaces the last: after 40 and then 75, a win is recorded with 75.
    _percent = percent;
}

void CollectionRecorder::OnGameplayFinished(bool success) {
    if (_running && success) CollectionRecords::RecordWin(_levelId, _percent);
    // Clearing the flag makes a second finish without a new start record nothing.
    _running = false;
}

}  // namespace UI::Panels
