/*
 * Turns game state changes into visible panels. After Awake has subscribed, each change sets the
 * currency overlay, hides the managed panels, opens the one PanelFor picks and sets the
 * target-shoe overlay last. Hiding walks _allPanels, which Awake fills and Start extends with the
 * loading panel after its one forced hide. The start button only asks the game manager for a run.
 * OnGameStateFade is a separate way in: it swaps the state's panel but does not run the two
 * overlay checks.
 */
#include "ui/UIManager.h"

#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "ui/ExtensionMethod.h"

namespace UI::Panels {

using Game::GameState;

void UIManager::Reflect(Platform::FieldVisitor& v) {
    v("introPanel", introPanel);
    v("loadingPanel", loadingPanel);
    v("menuPanel", menuPanel);
    v("gameplayPanel", gameplayPanel);
    v("finishSuccessPanel", finishSuccessPanel);
    v("finishFailPanel", finishFailPanel);
    v("fadePanel", fadePanel);
    v("currencyPanel", currencyPanel);
    v("noConnectionPanel", noConnectionPanel);
    v("targetShoePanel", targetShoePanel);
    v("startButton", startButton);
}

// introPanel and fadePanel are not part of this check: a missing intro panel is reported when the
// Intro state comes, a missing fade panel at each fade that asks for it.
void UIManager::Awake() {
    // A panel the flow needs and the scene forgot shows up here once, not at every change.
    Platform::ReportUnsetFields(*this, {{"loadingPanel", static_cast<bool>(loadingPanel)},
                                        {"menuPanel", static_cast<bool>(menuPanel)},
                                        {"gameplayPanel", static_cast<bool>(gameplayPanel)},
                                        {"finishSuccessPanel", static_cast<bool>(finishSuccessPanel)},
                                        {"finishFailPanel", static_cast<bool>(finishFailPanel)},
                                        {"currencyPanel", static_cast<bool>(currencyPanel)},
                                        {"noConnectionPanel", static_cast<bool>(noConnectionPanel)},
                                        {"targetShoePanel", static_cast<bool>(targetShoePanel)},
                                        {"startButton", static_cast<bool>(startButton)}});

    // The list holds its own refs, so a panel assigned to a field later is not walked. Unset ones
    // may stay in it, as HideAllPanels skips nulls.
    _allPanels = {menuPanel,       gameplayPanel,     finishSuccessPanel,
                  finishFailPanel, noConnectionPanel, targetShoePanel};
    // Subscribed now, so the first state change (on the game manager's first frame) is seen.
    Game::EventManager::GameStateChanged.Subscribe(this, &UIManager::OnGameStateChanged);
    if (startButton) ExtensionMethod::PlayButtonClickSound(startButton.Get());
}

void UIManager::Start() {
    // Forced because _isShown starts out false: a panel left active in the scene counts as hidden,
    // and an unforced pass would skip it.
    HideAllPanels(true);
    // Only now: a loading panel the first state change has already opened stays up.
    _allPanels.push_back(loadingPanel);
    if (currencyPanel) currencyPanel->HidePanel(false);
    if (startButton) startButton->onClick.Subscribe(this, &UIManager::StartGameplay);
}

// The target-shoe check has to come last, because OpenNewPanel hides that panel with the rest.
// From Menu to Gameplay, currency goes up, menu and target shoe are hidden, gameplay opens, and
// the target shoe is shown again.
void UIManager::OnGameStateChanged(GameState oldGameState, GameState newGameState) {
    CheckStateForCurrencyPanel(oldGameState, newGameState);
    OpenNewPanel(newGameState);
    CheckStateForTargetShoePanel(newGameState);
}

void UIManager::CheckStateForCurrencyPanel(GameState /*oldGameState*/, GameState newGameState) {
    if (!currencyPanel) return;
    if (newGameState == GameState::Gameplay)
        currencyPanel->ShowPanel();
    else
        currencyPanel->HidePanel(true);
}

// Null stands both for a state without a panel and for an unset field.
UIPanel* UIManager::PanelFor(GameState state) const {
    switch (state) {
        case GameState::Intro:
            return introPanel.Get();
        case GameState::Loading:
            return loadingPanel.Get();
        case GameState::Menu:
            return menuPanel.Get();
        case GameState::Gameplay:
            return gameplayPanel.Get();
        case GameState::FinishSuccess:
            return finishSuccessPanel.Get();
        case GameState::FinishFail:
            return finishFailPanel.Get();
        case GameState::NoConnection:
            return noConnectionPanel.Get();
        case GameState::None:
            break;
    }
    return nullptr;
}

void UIManager::OpenNewPanel(GameState newGameState) {
    UIPanel* panel = PanelFor(newGameState);
    if (!panel) {
        // Only states from Loading to Intro in enum order are reported; any other value just
        // clears the managed panels.
        if (newGameState >= GameState::Loading && newGameState <= GameState::Intro)
            Platform::ErrorOn(*this, std::string("no panel for state ") + Platform::EnumName(newGameState));
        HideAllPanels(false);
        return;
    }
    ShowPanel(panel);
}

void UIManager::CheckStateForTargetShoePanel(GameState newGameState) {
    if (!targetShoePanel) return;
    switch (newGameState) {
        case GameState::Menu:
        case GameState::Gameplay:
            targetShoePanel->ShowPanel();
            break;
        case GameState::FinishSuccess:
        case GameState::FinishFail:
            targetShoePanel->HidePanel(true);
            break;
        // The other states need no step here: OpenNewPanel has already hidden the panel if it was
        // up.
        default:
            break;
    }
}

// A managed panel that is already open is hidden and shown again, so its listeners get both
// events.
void UIManager::ShowPanel(UIPanel* panel) {
    HideAllPanels(false);
    panel->Node().SetActive(true);
    panel->ShowPanel();
}

void UIManager::HideAllPanels(bool forceHide) {
    for (const auto& ref : _allPanels) {
        UIPanel* panel = ref.Get();
        if (panel && (panel->IsShown() || forceHide)) panel->HidePanel(false);
    }
}

void UIManager::OnGameStateFade(GameState gameState, std::function<void()> onComplete) {
    if (!fadePanel) {
        // No cover to hide behind: the switch still happens, in plain sight.
        Platform::ErrorOn(*this, "fadePanel is not set");
        if (onComplete) onComplete();
        OpenNewPanel(gameState);
        return;
    }
    // The callback may run after the manager is gone, so it holds a Ref: onComplete is still
    // called then, but no panel is opened.
    Platform::Ref<UIManager> self(this);
    fadePanel->PlayFadeAnimation(
        [self, gameState, onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
            if (UIManager* m = self.Get()) m->OpenNewPanel(gameState);
        },
        {});
}

void UIManager::StartGameplay() {
    if (Game::GameManager* manager = Game::GameManager::Instance())
        manager->CheckConnectionAndStartGameplay();
    else
        Platform::Log::Error("UIManager: the start button was pressed with no GameManager in the scene");
}

}  // namespace UI::Panels
