#pragma once
// The screen after a won run: confetti, the success sound, the panel's parts popping in one
// by one, and then the reward multiplier (or, with the multiplier switched off, a plain
// continue button). It also shows the run's money as the finish reported it.
#include "platform/anim/ParticleSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/PanelAnimator.h"
#include "ui/UIPanel.h"
#include "ui/result/RewardMultiplier.h"

#include <functional>

namespace UI::Panels {

class FinishSuccessPanel : public UIPanel {
public:
    bool rewardPanelActive = true;  // offer the reward multiplier; off shows the continue button; true
    Platform::Ref<Platform::ParticleSystem> confettiLeft;   // played when the panel opens; none
    Platform::Ref<Platform::ParticleSystem> confettiRight;  // played when the panel opens; none
    Platform::Ref<Platform::Button> passButton;             // back to the menu, pays nothing; none
    Platform::Ref<RewardMultiplier> rewardMultiplier;       // the reward widget; none
    Platform::Ref<PanelAnimator> panelAnimator;             // pops the parts in; none
    Platform::Ref<Platform::Button> continueButton;         // back to the menu without the widget; none
    Platform::Ref<Platform::TextLabel> goldEarnedText;      // the run's money; none
    // What plays between the reward and the menu; it is handed the way back to the menu
    // and calls it when the player leaves. Unset: the menu comes at once.
    std::function<void(std::function<void()> returnMenu)> beforeMenu;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // The run's money as the finish reported it, as a plain number.
    void UpdateEarnedGoldCount(float newAmount);

protected:
    void OnShowPanel() override;
    void OnHidePanel(bool faded = true) override;

private:
    void ReturnMenu();
};
SR_DECLARE_COMPONENT(FinishSuccessPanel);

}  // namespace UI::Panels
