/*
 * Runs the choices after a lost run. Awake wires the buttons, and showing the panel asks for the
 * fail sound. Retry returns to the menu at once, while a pass first skips the level and then
 * returns through a short delayed call. That pending call doubles as the guard against a second
 * pass.
 */
#include "ui/result/FinishFailPanel.h"

#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "services/AudioController.h"
#include "ui/ExtensionMethod.h"

namespace UI::Panels {

void FinishFailPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("skipButtonActive", skipButtonActive);
    v("retryButton", retryButton);
    v("passButton", passButton);
}

void FinishFailPanel::Awake() {
    if (retryButton)
        retryButton->onClick.Subscribe(this, &FinishFailPanel::Retry);
    else
        Platform::ErrorOn(*this, "retryButton is not set");
    if (passButton) {
        passButton->onClick.Subscribe(this, &FinishFailPanel::PassLevel);
        ExtensionMethod::PlayButtonClickSound(passButton.Get());
        // The offer is read once, here, so changing skipButtonActive after Awake does not show or
        // hide the button.
        passButton->Node().SetActive(skipButtonActive);
    } else if (skipButtonActive) {
        Platform::ErrorOn(*this, "passButton is not set");
    }
    if (retryButton) ExtensionMethod::PlayButtonClickSound(retryButton.Get());
}

void FinishFailPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (Audio::AudioController* audio = Audio::AudioController::Instance())
        audio->RequestAudio(Audio::AudioType::Fail);
}

void FinishFailPanel::Retry() {
    if (Game::GameManager* manager = Game::GameManager::Instance())
        manager->ReturnMenu();
    else
        Platform::ErrorOn(*this, "no GameManager to return to the menu with");
}

void FinishFailPanel::PassLevel() {
    PassSuccess();
}

void FinishFailPanel::PassSuccess() {
    // A second tap before the menu comes would skip a second level.
    if (_returnCall.IsActive()) return;
    Game::GameManager* manager = Game::GameManager::Instance();
    // Checked before anything changes, so a pass that cannot happen leaves no pending return and
    // reports no event.
    if (!manager || !manager->gameplayController) {
        Platform::ErrorOn(*this, "no run controller to skip the level with");
        return;
    }
    // The skip comes before the return is scheduled. The wait is twice the last frame's length,
    // about 33 ms at 60 frames a second.
    manager->gameplayController->SkipLevel();
    // Real time, so a paused game still gets there.
    _returnCall = Platform::DelayedCall(
        2 * Platform::Time::UnscaledDeltaTime(),
        [] {
            // The manager is looked up again when the call fires instead of being held across the
            // wait.
            if (Game::GameManager* gm = Game::GameManager::Instance()) gm->ReturnMenu();
        },
        true);
    Platform::Services::Analytics().DesignEvent(kPassEvent);
}

}  // namespace UI::Panels
