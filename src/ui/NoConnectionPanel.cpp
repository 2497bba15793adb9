/*
 * Hands each press of the retry button to the game manager; nothing here hides the panel or looks
 * at how the check ended.
 */
#include "ui/NoConnectionPanel.h"

#include "game/GameManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace UI::Panels {

void NoConnectionPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("retryConnectionButton", retryConnectionButton, Platform::FieldFlags::Required);
}

void NoConnectionPanel::Awake() {
    if (retryConnectionButton)
        retryConnectionButton->onClick.Subscribe(this, &NoConnectionPanel::Retry);
    else
        Platform::ErrorOn(*this, "retryConnectionButton is not set");
}

void NoConnectionPanel::Retry() {
    // Looked up on each press, so the manager need not exist yet when the panel wakes.
    if (Game::GameManager* manager = Game::GameManager::Instance())
        manager->CheckConnectionAndStartGameplay();
    else
        Platform::Log::Error("NoConnectionPanel: no GameManager to repeat the connectivity check");
}

}  // namespace UI::Panels
