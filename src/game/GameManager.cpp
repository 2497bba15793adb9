/*
 * Moves the game between its states and makes the calls into the run controller that go with those
 * moves. After Awake, state changes go through SetState, which stores the new state and then
 * broadcasts it. A start request passes the connectivity check first; when that fails, a coroutine
 * repeats the same request three real seconds later. The end of a run arrives through the
 * GameplayFinished event, subscribed in Start and dropped in OnDestroy.
 */
#include "game/GameManager.h"

#include "game/EventManager.h"
#include "game/GameplayController.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/store/PrefStore.h"
#include "save/PlayerPrefKeys.h"
#include "services/SocialInitializer.h"

namespace Game {

void GameManager::Reflect(Platform::FieldVisitor& v) {
    v("gameplayController", gameplayController);
    v("gameSettings", gameSettings);
}

// Without an asset the built-in defaults answer, and there checkInternetConnection is true, so the
// check still applies.
const GameSettings& GameManager::Settings() const {
    static const GameSettings defaults;
    return gameSettings ? *gameSettings : defaults;
}

void GameManager::Awake() {
    instance_ = this;
    Platform::Time::SetTargetFrameRate(60);
    currentGameState_ = GameState::None;
}

void GameManager::Start() {
    EventManager::GameplayFinished.Subscribe(this, &GameManager::OnGameplayFinished);
    SetState(GameState::Loading);
    Platform::Services::Analytics().Initialize();
    SocialInitializer::Initialize();
}

void GameManager::OnDestroy() {
    EventManager::GameplayFinished.Unsubscribe(this, &GameManager::OnGameplayFinished);
    // Cleared only while it still points here, so a manager that has since taken over stays
    // registered.
    if (instance_ == this) instance_ = nullptr;
}

bool GameManager::IsVibrationEnabled() {
    // A missing key reads as 1, so vibration starts switched on; any stored value other than 1
    // counts as off.
    return Platform::PrefStore::Current().GetInt(Save::PlayerPrefKeys::IsVibrationEnabled, 1) == 1;
}

void GameManager::SetIsVibrationEnabled(bool enabled) {
    if (enabled == IsVibrationEnabled()) return;
    Platform::PrefStore::Current().SetInt(Save::PlayerPrefKeys::IsVibrationEnabled, enabled ? 1 : 0);
}

bool GameManager::IsAudioEnabled() {
    return Save::PlayerPrefKeys::GetIsAudioEnabled();
}

void GameManager::SetIsAudioEnabled(bool enabled) {
    if (enabled == IsAudioEnabled()) return;
    Save::PlayerPrefKeys::SetIsAudioEnabled(enabled);
}

bool GameManager::SetState(GameState newGameState) {
    const GameState old = currentGameState_;
    if (old == newGameState) return false;
    // Stored before the broadcast, so a listener that asks for the current state already gets the
    // new one.
    currentGameState_ = newGameState;
    EventManager::OnGameStateChanged(old, newGameState);
    return true;
}

void GameManager::ChangeCurrentGameState(GameState newGameState,
                                         const std::function<void()>& onCompleteCallBack) {
    if (SetState(newGameState) && onCompleteCallBack) onCompleteCallBack();
}

void GameManager::CheckConnectionAndStartGameplay() {
    // A new request replaces a waiting retry, so at most one is pending.
    if (_connectionTween) {
        StopCoroutine(_connectionTween);
        _connectionTween = {};
    }
    if (!Platform::Services::Internet().IsReachable() && Settings().checkInternetConnection) {
        _connectionTween = StartCoroutine(RetryConnection());
        SetState(GameState::NoConnection);
        return;
    }
    // Going online takes two steps: NoConnection leads to Menu, and only the next call made in
    // Menu starts the run. In other states an online call changes nothing.
    if (currentGameState_ == GameState::NoConnection) {
        // Back online: the player taps again to start.
        SetState(GameState::Menu);
    } else if (currentGameState_ == GameState::Menu) {
        if (gameplayController) gameplayController->StartGameplay();
        SetState(GameState::Gameplay);
    }
}

Platform::Routine GameManager::RetryConnection() {
    // Real time: a paused game still re-checks.
    co_await Platform::RealSeconds(3.0f);
    // Forget the handle first; otherwise the call below would take this running routine for a
    // waiting retry and stop it.
    _connectionTween = {};
    CheckConnectionAndStartGameplay();
}

void GameManager::StartGameplay() {
    if (gameplayController) gameplayController->StartGameplay();
    SetState(GameState::Gameplay);
}

void GameManager::OnGameplayFinished(bool success) {
    SetState(success ? GameState::FinishSuccess : GameState::FinishFail);
}

void GameManager::ReturnMenu() {
    // The next level is built only if the state really changed, so a call made while already in
    // Menu builds nothing.
    ChangeCurrentGameState(GameState::Menu, [this] {
        if (gameplayController) gameplayController->NextLevel();
    });
}

void GameManager::RetryGameplay() {
    if (gameplayController) gameplayController->RetryGameplay();
    ChangeCurrentGameState(GameState::Menu, [this] {
        if (gameplayController) gameplayController->NextLevel();
    });
}

void GameManager::OpenMenu() {
    SetState(GameState::Menu);
}
void GameManager::ShowLoading() {
    SetState(GameState::Loading);
}

}  // namespace Game
