/*
 * Passes the ladder data to the controller's static AnnounceNextReward, so no controller instance
 * is needed; with the data unset, it reports that and announces nothing.
 */
#include "retention/LoginRewardsAnnouncer.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "retention/LoginRewardsController.h"

namespace Game {

void LoginRewardsAnnouncer::Reflect(Platform::FieldVisitor& v) {
    v("loginRewardsData", loginRewardsData);
}

void LoginRewardsAnnouncer::Start() {
    Platform::ReportUnsetFields(*this, {{"loginRewardsData", loginRewardsData != nullptr}});
    if (loginRewardsData) LoginRewardsController::AnnounceNextReward(*loginRewardsData);
}

}  // namespace Game
