/*
 * Keeps the mission period, the progress and the main reward, and draws them on the panel. The
 * static functions work on the mission data and the stored date and claim flag, and raise
 * OnMissionProgress or OnDailyMissionsReset once the data has changed. The panel listens for
 * resets and mission completions and redraws its main reward from what is stored then. A tick goes
 * through UpdateMissions, which lets ResetIfDue run first so that the countdown belongs to the
 * current period.
 */
#include "retention/DailyMissionsController.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "retention/Countdown.h"
#include "retention/RewardDate.h"
#include "save/PlayerPrefKeys.h"
#include "ui/ExtensionMethod.h"

namespace Game {

using Save::PlayerPrefKeys;

void DailyMissionsController::Reflect(Platform::FieldVisitor& v) {
    v("eventPage", eventPage);
    v("missionsData", missionsData);
    v("missionItems", missionItems);
    v("dailyMissionsButton", dailyMissionsButton);
    v("closeButton", closeButton);
    v("timeRemainingText", timeRemainingText);
    v("dailyMissionsButtonText", dailyMissionsButtonText);
    v("mainRewardClaimButton", mainRewardClaimButton);
    v("mainRewardSlider", mainRewardSlider);
    v("mainRewardImage", mainRewardImage);
    v("mainRewardClaimedImage", mainRewardClaimedImage);
    v("mainRewardBG", mainRewardBG);
    v("mainRewardAmountText", mainRewardAmountText);
    v("mainRewardActiveColor", mainRewardActiveColor);
    v("mainRewardDeactiveColor", mainRewardDeactiveColor);
}

void DailyMissionsController::Awake() {
    Platform::ReportUnsetFields(
        *this, {{"eventPage", static_cast<bool>(eventPage)}, {"missionsData", missionsData != nullptr}});
    // Only a shortage of rows is reported; spare rows are simply given no mission by
    // CreateMissions.
    if (missionsData && missionItems.size() < missionsData->missions.size())
        Platform::ErrorOn(*this, "fewer rows than missions; the missions past the last row are not shown");
    CreateMissions();
    if (dailyMissionsButton) {
        dailyMissionsButton->onClick.Subscribe(this, &DailyMissionsController::OpenPanel);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(dailyMissionsButton.Get());
    }
    if (closeButton) {
        closeButton->onClick.Subscribe(this, &DailyMissionsController::ClosePanel);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(closeButton.Get());
    }
    if (mainRewardClaimButton) {
        mainRewardClaimButton->onClick.Subscribe(this, [this] { ClaimMainReward(); });
        UI::Panels::ExtensionMethod::PlayButtonClickSound(mainRewardClaimButton.Get());
    }
    if (eventPage)
        eventPage->onEventPageUpdatePerSecond.Subscribe(this, &DailyMissionsController::UpdateMissions);
    // Both subscriptions come before the UpdateMissions call below: if the period has already run
    // out, that call raises OnDailyMissionsReset, and the main reward drawn by CreateMissions has
    // to be redrawn.
    DailyMission::OnMissionCompleted.Subscribe(this, &DailyMissionsController::SetMainReward);
    OnDailyMissionsReset.Subscribe(this, &DailyMissionsController::SetMainReward);
    UpdateMissions();
    Node().SetActive(false);
}

void DailyMissionsController::OnDestroy() {
    if (eventPage)
        eventPage->onEventPageUpdatePerSecond.Unsubscribe(this, &DailyMissionsController::UpdateMissions);
    // These two events are static and outlive the panel, so a handler left behind would be called
    // on a destroyed component.
    DailyMission::OnMissionCompleted.Unsubscribe(this, &DailyMissionsController::SetMainReward);
    OnDailyMissionsReset.Unsubscribe(this, &DailyMissionsController::SetMainReward);
}

void DailyMissionsController::OpenPanel() {
    Node().SetActive(true);
}

void DailyMissionsController::ClosePanel() {
    Node().SetActive(false);
}

void DailyMissionsController::UpdateMissions() {
    if (!missionsData) return;
    const double elapsed = ResetIfDue(*missionsData);
    // ResetIfDue returns at most the period, so the remainder never drops below 0. Right after a
    // clear it returns 0 and the text starts from the full period, 72000 seconds for 20 hours.
    const std::string text = Countdown::Text(static_cast<double>(missionsData->PeriodSeconds()) - elapsed);
    if (timeRemainingText) timeRemainingText->SetText(text);
    if (dailyMissionsButtonText) dailyMissionsButtonText->SetText(text);
}

void DailyMissionsController::CreateMissions() {
    if (!missionsData) return;
    // Stops at the shorter of the two lists. An unset row is skipped without shifting the others,
    // so its mission is not shown while row i still matches mission i.
    for (size_t i = 0; i < missionsData->missions.size() && i < missionItems.size(); ++i)
        if (DailyMissionItem* row = missionItems[i].Get()) row->SetItem(missionsData->missions[i]);
    SetMainReward();
}

void DailyMissionsController::SetMainReward() {
    if (!missionsData) return;
    const float share = ClaimedShare(*missionsData);
    const bool claimed = PlayerPrefKeys::GetMainMissionRewardClaimed();
    // The slider is display only here, so its value is set without raising its change event.
    if (mainRewardSlider) mainRewardSlider->SetValueWithoutNotify(share);
    if (mainRewardAmountText) mainRewardAmountText->SetText(std::to_string(missionsData->mainReward.amount));
    if (mainRewardImage) mainRewardImage->sprite = missionsData->mainReward.sprite;
    if (mainRewardClaimedImage) mainRewardClaimedImage->Node().SetActive(claimed);
    // The button appears only between the last mission's claim and the main claim. With 2 of 4
    // missions claimed the share is 0.5 and it stays hidden.
    if (mainRewardClaimButton) mainRewardClaimButton->Node().SetActive(share >= 1.0f && !claimed);
    if (mainRewardBG) mainRewardBG->color = claimed ? mainRewardDeactiveColor : mainRewardActiveColor;
}

bool DailyMissionsController::ClaimMainReward() {
    if (!missionsData || ClaimedShare(*missionsData) < 1.0f || PlayerPrefKeys::GetMainMissionRewardClaimed())
        return false;
    // The flag is stored before the payout, so a repeated claim, even one made while Pay runs,
    // returns false above and pays nothing.
    PlayerPrefKeys::SetMainMissionRewardClaimed(true);
    missionsData->mainReward.Pay(mainRewardClaimButton ? &mainRewardClaimButton->Node() : nullptr);
    SetMainReward();
    return true;
}

void DailyMissionsController::ProgressOnMission(const DailyMissionsData& data, DailyMission::MissionType type,
                                                int amount) {
    // Progress made after the period ran out belongs to the new period.
    ResetIfDue(data);
    bool matched = false;
    for (const DailyMission& mission : data.missions)
        if (mission.missionType == type) {
            mission.UpdateProgressionAmount(amount);
            matched = true;
        }
    // Raised once, after the loop, so listeners see every matching mission updated. Two missions
    // of the same type both receive the full amount but cause a single event.
    if (matched) OnMissionProgress.Raise(type);
}

// Same order as the int overload, but each match receives a percent. The argument's type alone
// picks the overload: 1 counts units and 1.0f is a percent, while a double is ambiguous and does
// not compile.
void DailyMissionsController::ProgressOnMission(const DailyMissionsData& data, DailyMission::MissionType type,
                                                float percent) {
    ResetIfDue(data);
    bool matched = false;
    for (const DailyMission& mission : data.missions)
        if (mission.missionType == type) {
            mission.UpdateProgressionPercent(percent);
            matched = true;
        }
    if (matched) OnMissionProgress.Raise(type);
}

double DailyMissionsController::ResetIfDue(const DailyMissionsData& data) {
    const Platform::DateTime now = RewardDate::UtcNow();
    // A date that cannot be read makes the clear due now, once.
    const Platform::DateTime dueNow = now.AddSeconds(-static_cast<double>(data.PeriodSeconds()) - 1);
    // For an unreadable date, elapsed comes out as the period plus one second, which is just
    // enough to pass the strict comparison below. An elapsed time exactly equal to the period does
    // not clear yet.
    const double elapsed = now.SecondsSince(RewardDate::Read(kResetDateKey, now, dueNow));
    if (elapsed <= static_cast<double>(data.PeriodSeconds())) return elapsed;
    // The new date is written before the event is raised, so a listener that calls ResetIfDue
    // again finds a fresh period instead of clearing a second time.
    RewardDate::Write(kResetDateKey, now);
    ResetMissions(data);
    OnDailyMissionsReset.Raise();
    return 0;
}

// Clears the main claim together with the missions, since a flag left set would block the main
// reward in the new period. It neither restarts the period nor raises the event; ResetIfDue does
// both.
void DailyMissionsController::ResetMissions(const DailyMissionsData& data) {
    for (const DailyMission& mission : data.missions) mission.ResetProgression();
    PlayerPrefKeys::SetMainMissionRewardClaimed(false);
}

float DailyMissionsController::ClaimedShare(const DailyMissionsData& data) {
    // Without this, an empty list would give 0/0, a NaN. NaN < 1.0f is false, so ClaimMainReward
    // would let the claim through.
    if (data.missions.empty()) return 0;
    int claimed = 0;
    for (const DailyMission& mission : data.missions) claimed += mission.missionCompleted() ? 1 : 0;
    // When all are claimed, n/n is exactly 1.0f, so callers can compare with 1.0f without a
    // tolerance.
    return static_cast<float>(claimed) / static_cast<float>(data.missions.size());
}

bool DailyMissionsController::HasRewardReady(const DailyMissionsData& data) {
    // isComplete() means the goal is reached, while missionCompleted() counts as claimed, as in
    // ClaimedShare. A mission that is complete but not yet claimed is therefore a waiting reward.
    for (const DailyMission& mission : data.missions)
        if (mission.isComplete() && !mission.missionCompleted()) return true;
    return ClaimedShare(data) >= 1.0f && !PlayerPrefKeys::GetMainMissionRewardClaimed();
}

}  // namespace Game
