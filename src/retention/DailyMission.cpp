/*
 * Reads and changes a mission's stored progress and pays its reward once. Progress is a fraction
 * of the target; units are converted to it and pass through UpdateProgressionPercent, which writes
 * and raises the update event. The methods are const because they change the store, not the
 * mission's own fields.
 */
#include "retention/DailyMission.h"

#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "retention/RewardPayout.h"
#include "save/PlayerPrefKeys.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Save::PlayerPrefKeys;

void DailyMission::MissionReward::Reflect(Platform::FieldVisitor& v) {
    v("amount", amount);
    v("type", type);
    v("sprite", sprite);
}

Casual::Scripts::CurrencySaveController::CurrencyType DailyMission::MissionReward::Currency() const {
    using Currency = Casual::Scripts::CurrencySaveController::CurrencyType;
    // Mapped by name, since a cast between the two enums would pay the wrong currency.
    return type == RewardType::Gold ? Currency::Gold : Currency::Gem;
}

void DailyMission::MissionReward::Pay(const Platform::SceneNode* from) const {
    RewardPayout::Pay(Currency(), amount, from);
}

void DailyMission::Reflect(Platform::FieldVisitor& v) {
    v("missionType", missionType);
    v("title", title);
    v("preDescription", preDescription);
    v("amount", amount);
    v("postDescription", postDescription);
    v("reward", reward);
}

// A changed target amount gives a new id, and with it progress that starts afresh.
std::string DailyMission::id() const {
    return std::string(Platform::EnumName(missionType)) + std::to_string(amount);
}

float DailyMission::completionPercent() const {
    return PlayerPrefKeys::GetMissionCompletionPercent(id());
}

bool DailyMission::missionCompleted() const {
    return PlayerPrefKeys::GetMissionCompleted(id());
}

void DailyMission::UpdateProgressionAmount(int units) const {
    // Without a target the division below would be by zero.
    if (amount == 0) return;
    const float target = static_cast<float>(amount);
    // With a target of 500 and 0.5 stored, 50 units give (250 + 50) / 500 = 0.6.
    const float progressed = (completionPercent() * target + static_cast<float>(units)) / target;
    UpdateProgressionPercent(std::clamp(progressed, 0.0f, 1.0f));
}

void DailyMission::UpdateProgressionPercent(float percent) const {
    // NaN has to be stopped here because clamp would let it through to the store.
    if (std::isnan(percent) || std::abs(completionPercent() - percent) < 0.0001f) return;
    PlayerPrefKeys::SetMissionCompletionPercent(id(), std::clamp(percent, 0.0f, 1.0f));
    OnMissionDataUpdated.Raise(id());
}

// Clears the claim as well, so the reward can be earned again. The event follows both writes, so a
// listener that rereads the store finds them consistent.
void DailyMission::ResetProgression() const {
    PlayerPrefKeys::SetMissionCompletionPercent(id(), 0);
    PlayerPrefKeys::SetMissionCompleted(id(), false);
    OnMissionDataUpdated.Raise(id());
}

bool DailyMission::CompleteMission(const Platform::SceneNode* from) const {
    if (!isComplete() || missionCompleted()) return false;
    // Stored as claimed before the payout, so nothing the payout sets off can claim again.
    PlayerPrefKeys::SetMissionCompleted(id(), true);
    reward.Pay(from);
    // Raised after the claim is stored, so a row redrawn by it already reads as claimed.
    OnMissionDataUpdated.Raise(id());
    OnMissionCompleted.Raise();
    return true;
}

}  // namespace Game
