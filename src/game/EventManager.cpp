/*
 * Empties the hub's events one by one, so an event added to the class needs its own line here.
 */
#include "game/EventManager.h"

namespace Game {

void EventManager::ClearAll() {
    GameplayFinished.Clear();
    GameplayStarted.Clear();
    GameStateChanged.Clear();
    FreeSpinReadyWhen.Clear();
    LoginRewardWhen.Clear();
    LevelLoaded.Clear();
    ReadyForFirstLevel.Clear();
    FinishStage.Clear();
    UpdateComparisonPanel.Clear();
    UpdateGoldCount.Clear();
}

}  // namespace Game
