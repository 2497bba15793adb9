#include "ui/IntroPanel.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/tween/DelayedCall.h"

namespace UI::Panels {

void IntroPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Game time: a paused game stays on the intro until time runs again.
    Platform::DelayedCall(kShowTime, [] {
        if (Game::GameManager* manager = Game::GameManager::Instance())
            manager->ShowLoading();
        else
            Platform::Log::Error("IntroPanel: no GameManager to move on to the loading screen");
    }).SetLink(this);
}

}  // namespace UI::Panels
