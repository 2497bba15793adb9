/*
 * Puts the leaderboard climb between the success panel and the menu. Awake hooks the panel's
 * beforeMenu, which hands BeforeMenu the step that opens the menu; that step is held until the
 * climb's callback runs. The score events supply the success rate, and _climbing tells whether a
 * held step is still wanted.
 */
#include "ranking/SuccessClimb.h"

#include "game/EventManager.h"
#include "game/GameManager.h"
#include "game/GameState.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "ranking/LeaderboardPanel.h"
#include "ranking/PlayerRankSystem.h"

#include <algorithm>

namespace UI::Leaderboard {

void SuccessClimb::Reflect(Platform::FieldVisitor& v) {
    v("finishSuccessPanel", finishSuccessPanel);
    v("playerRankSystem", playerRankSystem);
}

void SuccessClimb::Awake() {
    Game::EventManager::UpdateComparisonPanel.Subscribe(this, &SuccessClimb::OnScore);
    Game::EventManager::GameplayStarted.Subscribe(this, &SuccessClimb::OnRunStarted);
    Game::EventManager::GameStateChanged.Subscribe(this, &SuccessClimb::OnStateChanged);
    if (!finishSuccessPanel || !playerRankSystem) {
        Platform::ReportUnsetFields(*this, {{"finishSuccessPanel", static_cast<bool>(finishSuccessPanel)},
                                            {"playerRankSystem", static_cast<bool>(playerRankSystem)}});
        // With either field unset the hook is not installed, so the panel's way to the menu stays
        // untouched.
        return;
    }
    Platform::Ref<SuccessClimb> self(this);
    finishSuccessPanel->beforeMenu = [self](std::function<void()> returnMenu) {
        // If this component is gone the menu step still runs, or the player would be stuck on the
        // panel.
        if (SuccessClimb* climb = self.Get())
            climb->BeforeMenu(std::move(returnMenu));
        else
            returnMenu();
    };
}

void SuccessClimb::OnDestroy() {
    Game::EventManager::UpdateComparisonPanel.UnsubscribeAll(this);
    Game::EventManager::GameplayStarted.UnsubscribeAll(this);
    Game::EventManager::GameStateChanged.UnsubscribeAll(this);
    if (finishSuccessPanel) finishSuccessPanel->beforeMenu = nullptr;
}

bool SuccessClimb::LeaderboardActive() const {
    const Game::GameManager* manager = Game::GameManager::Instance();
    // A missing manager or missing settings counts as switched on.
    return !manager || !manager->gameSettings || manager->gameSettings->isLeaderboardActive;
}

void SuccessClimb::BeforeMenu(std::function<void()> returnMenu) {
    // A second tap on the way out must not start a second climb.
    if (_climbing) return;
    PlayerRankSystem* ranks = playerRankSystem.Get();
    if (!ranks || !LeaderboardActive()) {
        returnMenu();
        return;
    }
    // Set before the climb starts: without a board UpdateLeaderboard runs the callback at once,
    // and the callback ignores a climb that is not marked as running.
    _climbing = true;
    // A score of 87 gives 0.87; a score of 120 is held at 1.
    const float successRate = std::clamp(LastSuccessRate(), 0.0f, 1.0f);
    Platform::Ref<SuccessClimb> self(this);
    ranks->UpdateLeaderboard(successRate, [self, returnMenu = std::move(returnMenu)] {
        SuccessClimb* climb = self.Get();
        // A climb dropped by OnStateChanged must not open the menu when its callback arrives late.
        if (!climb || !climb->_climbing) return;
        climb->_climbing = false;
        returnMenu();
    });
}

void SuccessClimb::OnScore(int value, bool /*matched*/, std::string /*name*/) {
    _score = value;
}

void SuccessClimb::OnRunStarted() {
    // Keeps the last run's score from counting for a run that reports none.
    _score = 0;
}

void SuccessClimb::OnStateChanged(Game::GameState oldState, Game::GameState newState) {
    if (!_climbing || oldState != Game::GameState::FinishSuccess ||
        newState == Game::GameState::FinishSuccess)
        return;
    // Cleared before Abandon, so a callback raised by it finds no climb and does not open the
    // menu.
    _climbing = false;
    if (playerRankSystem && playerRankSystem->leaderboardPanel) playerRankSystem->leaderboardPanel->Abandon();
}

}  // namespace UI::Leaderboard
