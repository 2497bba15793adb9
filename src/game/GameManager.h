#pragma once
// Owns the game's top-level state and is its only writer; every real change is broadcast
// as EventManager::GameStateChanged(old, new). Also guards the start of a run with the
// connectivity check, turns the end of a run into the result state, returns to the menu
// and keeps the two device settings.
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <functional>

namespace Game {

class GameplayController;

class GameManager : public Platform::Component {
public:
    // The run controller; through it the level, cameras and run money are reached. Default none.
    Platform::Ref<GameplayController> gameplayController;
    // The feature switches. Default none (every feature on, no connectivity check).
    GameSettings* gameSettings = nullptr;

    static GameManager* Instance() { return instance_; }

    void Reflect(Platform::FieldVisitor& v) override;
    // The state is settled before any other component's Start reads it.
    int ExecutionOrder() const override { return -500; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    GameState CurrentGameState() const { return currentGameState_; }

    static bool IsVibrationEnabled();
    static void SetIsVibrationEnabled(bool enabled);
    static bool IsAudioEnabled();
    static void SetIsAudioEnabled(bool enabled);

    void CheckConnectionAndStartGameplay();
    void StartGameplay();
    void ReturnMenu();
    void RetryGameplay();
    void OpenMenu();
    void ShowLoading();
    void ChangeCurrentGameState(GameState newGameState, const std::function<void()>& onCompleteCallBack = {});

    // Whether a connectivity retry is waiting.
    bool IsConnectionRetryPending() const { return static_cast<bool>(_connectionTween); }

private:
    void OnGameplayFinished(bool success);
    // The shared step of every operation: true when the state really changed.
    bool SetState(GameState newGameState);
    Platform::Routine RetryConnection();
    const GameSettings& Settings() const;

    static inline GameManager* instance_ = nullptr;
    GameState currentGameState_ = GameState::None;
    Platform::RoutineId _connectionTween;
};
SR_DECLARE_COMPONENT(GameManager);

}  // namespace Game
