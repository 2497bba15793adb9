#pragma once
// The promotion screen: the old league's badge and name beside the new one's, an animation
// state "LeagueUp", and a continue button that appears after half a second of real time.
// Continuing hides the panel, which is what finishes the board behind it.
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "ranking/LeagueSystem.h"
#include "ui/UIPanel.h"

namespace UI::Leaderboard {

class LeagueUpPanel : public UI::Panels::UIPanel {
public:
    static constexpr float kContinueDelay = 0.5f;
    static constexpr const char* kAnimationState = "LeagueUp";

    Platform::Ref<Platform::UiImage> oldLeagueIcon;    // none
    Platform::Ref<Platform::UiImage> newLeagueIcon;    // none
    Platform::Ref<Platform::TextLabel> oldLeagueName;  // none
    Platform::Ref<Platform::TextLabel> newLeagueName;  // none
    Platform::Ref<Platform::Animator> animator;        // plays "LeagueUp"; none
    Platform::Ref<Platform::Button> continueButton;    // hides the panel; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void UpgradeLeague(const LeagueSystem::LeagueData& oldLeague, const LeagueSystem::LeagueData& newLeague);

protected:
    void OnHidePanel(bool faded = true) override;

private:
    void Continue();

    Platform::DelayedCall _showContinue;
};
SR_DECLARE_COMPONENT(LeagueUpPanel);

}  // namespace UI::Leaderboard
