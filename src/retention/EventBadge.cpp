/*
 * Shows or hides the badge by asking the missions, the login ladder and the wheel in turn whether
 * something waits. Both page ticks lead to Refresh, which computes the answer anew and keeps no
 * copy of it.
 */
#include "retention/EventBadge.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "retention/DailyMissionsController.h"
#include "retention/LoginRewardsController.h"
#include "retention/WheelController.h"

namespace Game {

void EventBadge::Reflect(Platform::FieldVisitor& v) {
    v("mainMenu", mainMenu);
    v("eventPage", eventPage);
    v("badge", badge);
    v("missionsData", missionsData);
    v("loginRewardsData", loginRewardsData);
    v("wheelData", wheelData);
}

void EventBadge::Awake() {
    Platform::ReportUnsetFields(
        *this, {{"mainMenu", static_cast<bool>(mainMenu)}, {"badge", static_cast<bool>(badge)}});
    if (mainMenu) mainMenu->onMainMenuUpdatePerSecond.Subscribe(this, &EventBadge::Refresh);
    if (eventPage) eventPage->onEventPageUpdatePerSecond.Subscribe(this, &EventBadge::Refresh);
    // Sets the badge at once, without waiting for the first tick.
    Refresh();
}

void EventBadge::OnDestroy() {
    if (mainMenu) mainMenu->onMainMenuUpdatePerSecond.Unsubscribe(this, &EventBadge::Refresh);
    if (eventPage) eventPage->onEventPageUpdatePerSecond.Unsubscribe(this, &EventBadge::Refresh);
}

// Not a pure query: ResetIfDue may clear the missions and raise OnDailyMissionsReset. Data left
// unset just drops its source from the answer.
bool EventBadge::IsRewardReady() {
    if (missionsData) {
        // A period that ran out clears the missions before they are looked at.
        DailyMissionsController::ResetIfDue(*missionsData);
        if (DailyMissionsController::HasRewardReady(*missionsData)) return true;
    }
    if (loginRewardsData && LoginRewardsController::IsRewardDue(*loginRewardsData)) return true;
    // The null test must come first, and a wheel without gifts never lights the badge.
    return wheelData && !wheelData->giftData.empty() && WheelController::CheckFreeSpinReady(*wheelData);
}

void EventBadge::Refresh() {
    if (badge) badge->SetActive(IsRewardReady());
}

}  // namespace Game
