/*
 * Runs the success screen from its opening effects to the way back to the menu. Awake wires the
 * buttons, the gold event and the widget's return callback. Showing the panel starts the confetti
 * and the pop-in, then opens either the reward widget or the continue button. The ways out meet in
 * ReturnMenu, which lets `beforeMenu` step in first. Hiding the panel cancels the widget's timers.
 */
#include "ui/result/FinishSuccessPanel.h"

#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "services/AudioController.h"
#include "ui/ExtensionMethod.h"
#include "ui/result/NumberText.h"

namespace UI::Panels {

void FinishSuccessPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("rewardPanelActive", rewardPanelActive);
    v("confettiLeft", confettiLeft);
    v("confettiRight", confettiRight);
    v("passButton", passButton);
    v("rewardMultiplier", rewardMultiplier);
    v("panelAnimator", panelAnimator);
    v("continueButton", continueButton);
    v("goldEarnedText", goldEarnedText);
}

void FinishSuccessPanel::Awake() {
    // Both buttons lead to the same ReturnMenu and pay nothing themselves; the widget does its own
    // paying.
    for (Platform::Button* button : {passButton.Get(), continueButton.Get()}) {
        if (!button) continue;
        button->onClick.Subscribe(this, &FinishSuccessPanel::ReturnMenu);
        ExtensionMethod::PlayButtonClickSound(button);
    }
    if (!passButton) Platform::ErrorOn(*this, "passButton is not set");
    if (!continueButton) Platform::ErrorOn(*this, "continueButton is not set");
    if (!panelAnimator) Platform::ErrorOn(*this, "panelAnimator is not set; the panel opens without its pop");
    if (rewardPanelActive && !rewardMultiplier)
        Platform::ErrorOn(*this, "rewardMultiplier is not set; the reward cannot be offered");
    Game::EventManager::UpdateGoldCount.Subscribe(this, &FinishSuccessPanel::UpdateEarnedGoldCount);
    if (rewardMultiplier) {
        // The widget's callback holds a Ref and checks it, so a call that comes after the panel is
        // gone does nothing.
        Platform::Ref<FinishSuccessPanel> self(this);
        rewardMultiplier->onReturnMenu = [self] {
            if (FinishSuccessPanel* panel = self.Get()) panel->ReturnMenu();
        };
    }

    // Without the widget the continue button is the part that lands last.
    if (!rewardPanelActive && panelAnimator && continueButton) {
        // The last animated part is replaced, not added to: with three parts, the first two keep
        // their turn and the continue button takes the third.
        auto& parts = panelAnimator->animatedTransforms;
        if (parts.empty())
            parts.emplace_back(&continueButton->Node());
        else
            parts.back() = &continueButton->Node();
    }
}

void FinishSuccessPanel::UpdateEarnedGoldCount(float newAmount) {
    // The largest float has 39 digits in plain form, so even that fits with its sign.
    char buffer[48];
    if (goldEarnedText) goldEarnedText->SetText(NumberText::Plain(newAmount, buffer, sizeof buffer));
}

void FinishSuccessPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (confettiLeft) confettiLeft->Play();
    if (confettiRight) confettiRight->Play();
    if (continueButton) continueButton->Node().SetActive(!rewardPanelActive);

    RewardMultiplier* widget = rewardMultiplier.Get();
    if (rewardPanelActive && widget) {
        // The base reward must be set before the widget opens, because AnimateOpen works out the
        // claim label from it.
        widget->FillData();
        Platform::Ref<RewardMultiplier> opened(widget);
        const auto open = [opened] {
            if (RewardMultiplier* w = opened.Get()) w->AnimateOpen();
        };
        // With an animator the widget's opening is handed over as its callback; without one it
        // runs right here, so the reward is still offered.
        if (panelAnimator)
            panelAnimator->AnimatePanelOpen(open);
        else
            open();
    } else {
        // Reached with the reward switched off or no widget set; a widget that exists is hidden so
        // it cannot sit beside the continue button.
        if (widget) widget->Node().SetActive(false);
        if (panelAnimator) panelAnimator->AnimatePanelOpen();
    }

    if (Audio::AudioController* audio = Audio::AudioController::Instance())
        audio->RequestAudio(Audio::AudioType::Success);
}

void FinishSuccessPanel::OnHidePanel(bool faded) {
    // A payout still counting, or the skip still waiting to appear, must not act on the next
    // screen (a second return to the menu in the middle of the next run).
    if (rewardMultiplier) rewardMultiplier->Cancel();
    UIPanel::OnHidePanel(faded);
}

void FinishSuccessPanel::ReturnMenu() {
    // The Ref serves only the error report. The return itself goes through the manager, so it
    // works even if the panel is gone by the time `beforeMenu` calls back.
    Platform::Ref<FinishSuccessPanel> self(this);
    const auto returnMenu = [self] {
        if (Game::GameManager* manager = Game::GameManager::Instance())
            manager->ReturnMenu();
        else if (FinishSuccessPanel* panel = self.Get())
            Platform::ErrorOn(*panel, "no GameManager to return to the menu with");
    };
    if (beforeMenu)
        beforeMenu(returnMenu);
    else
        returnMenu();
}

}  // namespace UI::Panels
