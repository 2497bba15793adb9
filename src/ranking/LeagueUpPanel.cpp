/*
 * Shows a promotion and holds back the way out of it for a moment. UpgradeLeague fills in both
 * leagues, hides the continue button and starts a timer that brings it back; pressing the button
 * hides the panel. A new promotion and a hide both cancel a timer that is still pending.
 */
#include "ranking/LeagueUpPanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "ui/ExtensionMethod.h"

namespace UI::Leaderboard {

void LeagueUpPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("oldLeagueIcon", oldLeagueIcon);
    v("newLeagueIcon", newLeagueIcon);
    v("oldLeagueName", oldLeagueName);
    v("newLeagueName", newLeagueName);
    v("animator", animator);
    v("continueButton", continueButton);
}

void LeagueUpPanel::Awake() {
    if (continueButton) {
        continueButton->onClick.Subscribe(this, &LeagueUpPanel::Continue);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(continueButton.Get());
    } else {
        Platform::ErrorOn(*this, "continueButton is not set; the promotion cannot be left");
    }
    HidePanel(true);
}

void LeagueUpPanel::UpgradeLeague(const LeagueSystem::LeagueData& oldLeague,
                                  const LeagueSystem::LeagueData& newLeague) {
    ShowPanel();
    if (oldLeagueIcon) oldLeagueIcon->sprite = oldLeague.leagueIcon;
    if (oldLeagueName) oldLeagueName->SetText(LeagueSystem::Translated(oldLeague.leagueName));
    if (newLeagueIcon) newLeagueIcon->sprite = newLeague.leagueIcon;
    if (newLeagueName) newLeagueName->SetText(LeagueSystem::Translated(newLeague.leagueName));
    if (continueButton) {
        continueButton->Node().SetActive(false);
        // The callback holds this Ref rather than the panel and looks the button up when it fires,
        // so a button gone by then is skipped.
        Platform::Ref<Platform::Button> button = continueButton;
        // A second promotion 0.3 s after the first would otherwise get its button after 0.2 s,
        // from the old timer.
        _showContinue.Kill();
        _showContinue = Platform::DelayedCall(
            kContinueDelay,
            [button] {
                if (Platform::Button* b = button.Get()) b->Node().SetActive(true);
            },
            true);
    }
    if (animator) animator->Play(kAnimationState, 0, 0);
}

void LeagueUpPanel::OnHidePanel(bool faded) {
    // A timer left running could switch the button on after the panel is hidden.
    _showContinue.Kill();
    UIPanel::OnHidePanel(faded);
}

void LeagueUpPanel::Continue() {
    HidePanel(true);
}

}  // namespace UI::Leaderboard
