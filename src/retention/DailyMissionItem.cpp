/*
 * Shows one mission as a row and lets the player claim its reward. SetItem gives the row its
 * mission, and UpdateItem redraws everything from the mission and its stored progress. The events
 * subscribed in Awake lead back to UpdateItem, so a claim needs no redraw of its own:
 * CompleteMission raises the update event and the row follows.
 */
#include "retention/DailyMissionItem.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "retention/DailyMissionsController.h"
#include "ui/ExtensionMethod.h"

namespace Game {

void DailyMissionItem::Reflect(Platform::FieldVisitor& v) {
    v("titleText", titleText);
    v("descriptionText", descriptionText);
    v("rewardAmountText", rewardAmountText);
    v("completionSlider", completionSlider);
    v("claimButton", claimButton);
    v("rewardImage", rewardImage);
    v("claimedImage", claimedImage);
    v("BGImage", BGImage);
    v("activeColor", activeColor);
    v("deactiveColor", deactiveColor);
}

void DailyMissionItem::Awake() {
    DailyMissionsController::OnMissionProgress.Subscribe(this, &DailyMissionItem::OnMissionProgress);
    DailyMissionsController::OnDailyMissionsReset.Subscribe(this, &DailyMissionItem::UpdateItem);
    DailyMission::OnMissionDataUpdated.Subscribe(this, &DailyMissionItem::UpdateItemIfNeeded);
    if (claimButton) {
        claimButton->onClick.Subscribe(this, &DailyMissionItem::Claim);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(claimButton.Get());
    }
}

// Can run before SetItem has given the row a mission; UpdateItem then returns without drawing.
void DailyMissionItem::OnEnable() {
    UpdateItem();
}

// These events are static and outlive the row, so a subscription left behind would call into a
// destroyed object.
void DailyMissionItem::OnDestroy() {
    DailyMissionsController::OnMissionProgress.Unsubscribe(this, &DailyMissionItem::OnMissionProgress);
    DailyMissionsController::OnDailyMissionsReset.Unsubscribe(this, &DailyMissionItem::UpdateItem);
    DailyMission::OnMissionDataUpdated.Unsubscribe(this, &DailyMissionItem::UpdateItemIfNeeded);
}

void DailyMissionItem::Claim() {
    // The reward icons start from the button, or from the row itself when no button is set.
    // CompleteMission does the checks, so a repeated tap pays nothing.
    if (_mission) _mission->CompleteMission(claimButton ? &claimButton->Node() : &Node());
}

void DailyMissionItem::SetItem(const DailyMission& mission) {
    _mission = mission;
    UpdateItem();
}

// The row has three looks. An unfinished mission shows the slider, a complete one the claim
// button, and a claimed one neither, with the claimed image and deactiveColor instead. Each widget
// is optional and is skipped when unset.
void DailyMissionItem::UpdateItem() {
    if (!_mission) return;
    const Platform::LocalizationService& text = Platform::Services::Localization();
    const bool complete = _mission->isComplete();
    const bool claimed = _mission->missionCompleted();
    if (titleText) titleText->SetText(text.TranslateOr(_mission->title));
    if (descriptionText) {
        std::string description;
        if (complete) {
            description = text.Translate("Mission Completed").value_or("");
        } else {
            description = text.TranslateOr(_mission->preDescription) + " ";
            // A target of 500 stands between the two phrases; with a target of 0 they are joined
            // by a single space.
            if (_mission->amount != 0) description += std::to_string(_mission->amount) + " ";
            description += text.TranslateOr(_mission->postDescription);
        }
        descriptionText->SetText(description);
    }
    if (completionSlider) {
        completionSlider->Node().SetActive(!complete);
        // Set without notifying, so that drawing the row does not look like the player moving the
        // slider.
        completionSlider->SetValueWithoutNotify(_mission->completionPercent());
    }
    if (claimButton) claimButton->Node().SetActive(complete && !claimed);
    if (rewardImage) rewardImage->sprite = _mission->reward.sprite;
    if (rewardAmountText) rewardAmountText->SetText(std::to_string(_mission->reward.amount));
    if (claimedImage) claimedImage->SetEnabled(claimed);
    if (BGImage) BGImage->color = claimed ? deactiveColor : activeColor;
}

// The event carries only an id, so each row compares it with its own. Rows whose missions share an
// id all redraw, as they share the stored progress too.
void DailyMissionItem::UpdateItemIfNeeded(const std::string& id) {
    if (_mission && _mission->id() == id) UpdateItem();
}

// Progress is reported by type, so every row of that type redraws whatever its target amount.
void DailyMissionItem::OnMissionProgress(DailyMission::MissionType type) {
    if (_mission && _mission->missionType == type) UpdateItem();
}

}  // namespace Game
