#pragma once
// The game-wide notifications through which components meet without knowing each other.
// The hub keeps no state: an event raised while nobody listens is lost. Scene-long
// listeners subscribe once; per-level ones unsubscribe when destroyed.
#include "game/GameState.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <string>

namespace Game {

class EventManager {
public:
    EventManager() = delete;

    static inline Platform::Event<bool> GameplayFinished;
    static inline Platform::Event<> GameplayStarted;
    static inline Platform::Event<GameState, GameState> GameStateChanged;
    // Time span from now: x hours, y minutes, z seconds.
    static inline Platform::Event<Platform::Vec3> FreeSpinReadyWhen;
    static inline Platform::Event<Platform::Vec3> LoginRewardWhen;
    static inline Platform::Event<> LevelLoaded;
    static inline Platform::Event<> ReadyForFirstLevel;
    static inline Platform::Event<> FinishStage;
    // Running score in steps of 25, whether this item matched, and its name
    // ("Front", "Side", "Back" or "Color").
    static inline Platform::Event<int, bool, std::string> UpdateComparisonPanel;
    static inline Platform::Event<float> UpdateGoldCount;

    static void OnGameplayFinished(bool isSuccessful) { GameplayFinished.Raise(isSuccessful); }
    static void OnGameplayStarted() { GameplayStarted.Raise(); }
    static void OnGameStateChanged(GameState oldGameState, GameState newGameState) {
        GameStateChanged.Raise(oldGameState, newGameState);
    }
    static void OnFreeSpinReadyWhen(Platform::Vec3 freeSpinTime) { FreeSpinReadyWhen.Raise(freeSpinTime); }
    // The parameter keeps the free-spin name, as the callers know it.
    static void OnLoginRewardWhen(Platform::Vec3 freeSpinTime) { LoginRewardWhen.Raise(freeSpinTime); }
    static void OnLevelLoaded() { LevelLoaded.Raise(); }
    static void OnReadyForFirstLevel() { ReadyForFirstLevel.Raise(); }
    static void OnFinishStage() { FinishStage.Raise(); }
    static void OnUpdateComparisonPanel(int value, bool matched, std::string text) {
        UpdateComparisonPanel.Raise(value, matched, std::move(text));
    }
    static void OnUpdateGoldCount(float amount) { UpdateGoldCount.Raise(amount); }

    // Drops every subscription (between tests; the game never needs it).
    static void ClearAll();
};

}  // namespace Game
