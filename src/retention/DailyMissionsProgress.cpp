/*
 * Turns game events into mission progress. Won levels and gold gains arrive through static events,
 * are filtered here and go on to DailyMissionsController::ProgressOnMission, which handles the
 * period and notifies the rows' listeners.
 */
#include "retention/DailyMissionsProgress.h"

#include "economy/CurrencyManager.h"
#include "game/EventManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "retention/DailyMissionsController.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Casual::Scripts::CurrencyManager;

void DailyMissionsProgress::Reflect(Platform::FieldVisitor& v) {
    v("missionsData", missionsData);
}

void DailyMissionsProgress::Awake() {
    Platform::ReportUnsetFields(*this, {{"missionsData", missionsData != nullptr}});
    EventManager::GameplayFinished.Subscribe(this, &DailyMissionsProgress::OnGameplayFinished);
    CurrencyManager::CurrencyEarned.Subscribe(this, &DailyMissionsProgress::OnEarned);
    // Gains are announced by two events, with and without a screen position; both end in OnEarned,
    // so the same filter applies to each.
    CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(this, &DailyMissionsProgress::OnEarnedAt);
}

void DailyMissionsProgress::OnDestroy() {
    // The events are static, so they would keep calling this component after it is destroyed.
    EventManager::GameplayFinished.Unsubscribe(this, &DailyMissionsProgress::OnGameplayFinished);
    CurrencyManager::CurrencyEarned.Unsubscribe(this, &DailyMissionsProgress::OnEarned);
    CurrencyManager::CurrencyEarnedViewportPosition.Unsubscribe(this, &DailyMissionsProgress::OnEarnedAt);
}

void DailyMissionsProgress::OnGameplayFinished(bool isSuccessful) {
    if (isSuccessful && missionsData)
        DailyMissionsController::ProgressOnMission(*missionsData, DailyMission::MissionType::CompleteLevels,
                                                   1);
}

void DailyMissionsProgress::OnEarned(CurrencyType type, float amount) {
    // Only whole, positive gains count; a damaged amount must not fill a mission.
    if (type != CurrencyType::Gold || !missionsData || !std::isfinite(amount) || amount < 1) return;
    // The cap comes before the cast because converting a float beyond the int range is undefined;
    // 1e9 fits in a 32-bit int. The cast drops fractions, so 12.7 gold counts as 12.
    DailyMissionsController::ProgressOnMission(*missionsData, DailyMission::MissionType::EarnGold,
                                               static_cast<int>(std::min(amount, 1e9f)));
}

void DailyMissionsProgress::OnEarnedAt(CurrencyType type, Platform::Vec2, int, float amount) {
    OnEarned(type, amount);
}

}  // namespace Game
