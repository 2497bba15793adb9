#pragma once
// Opens the panel that belongs to each game state, after hiding the others, and keeps the
// two overlays in step: the currency panel is up only during a run, the target-shoe panel
// in the menu and during a run. It also owns the start button and the full-screen cover
// for switches the player should not see.
//
// The panels it manages are menu, gameplay, success, fail, no-connection and target shoe,
// plus the loading panel from its first frame on. The intro and currency panels are never
// in that list: hiding "all" panels leaves them alone.
#include "game/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "ui/FadePanel.h"
#include "ui/IntroPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/NoConnectionPanel.h"
#include "ui/UIPanel.h"

#include <functional>
#include <vector>

namespace UI::Panels {

class UIManager : public Platform::Component {
public:
    // The panels, authored in the scene. Each defaults to none. Panels of other screens
    // are held by their base, so any panel type can be wired in.
    Platform::Ref<IntroPanel> introPanel;                // opened for Intro
    Platform::Ref<LoadingPanel> loadingPanel;            // opened for Loading
    Platform::Ref<UIPanel> menuPanel;                    // opened for Menu
    Platform::Ref<UIPanel> gameplayPanel;                // opened for Gameplay
    Platform::Ref<UIPanel> finishSuccessPanel;           // opened for FinishSuccess
    Platform::Ref<UIPanel> finishFailPanel;              // opened for FinishFail
    Platform::Ref<FadePanel> fadePanel;                  // the cover of OnGameStateFade
    Platform::Ref<UIPanel> currencyPanel;                // overlay, up only during a run
    Platform::Ref<NoConnectionPanel> noConnectionPanel;  // opened for NoConnection
    Platform::Ref<UIPanel> targetShoePanel;              // overlay, up in the menu and during a run
    Platform::Ref<Platform::Button> startButton;         // starts a run (after the connectivity check)

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Opens the state's panel while the cover is closed, after calling onComplete. The
    // plain state changes do not go through it; it is for callers that want a hidden switch.
    void OnGameStateFade(Game::GameState gameState, std::function<void()> onComplete);

    // The managed panels, in the order they are walked.
    const std::vector<Platform::Ref<UIPanel>>& AllPanels() const { return _allPanels; }

private:
    void OnGameStateChanged(Game::GameState oldGameState, Game::GameState newGameState);
    void CheckStateForCurrencyPanel(Game::GameState oldGameState, Game::GameState newGameState);
    void OpenNewPanel(Game::GameState newGameState);
    void CheckStateForTargetShoePanel(Game::GameState newGameState);
    void ShowPanel(UIPanel* panel);
    void HideAllPanels(bool forceHide = false);
    void StartGameplay();
    UIPanel* PanelFor(Game::GameState state) const;

    std::vector<Platform::Ref<UIPanel>> _allPanels;
};
SR_DECLARE_COMPONENT(UIManager);

}  // namespace UI::Panels
