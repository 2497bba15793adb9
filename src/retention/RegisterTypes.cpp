/*
 * Makes the types of the daily missions, login ladder, wheel, reminders and rating request known
 * to the engine, so that scenes and data files can name them. One function does it all: the UI
 * module's types first, then this module's assets, then its components.
 */
#include "retention/RegisterTypes.h"

#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "retention/DailyMissionItem.h"
#include "retention/DailyMissionsController.h"
#include "retention/DailyMissionsData.h"
#include "retention/DailyMissionsProgress.h"
#include "retention/EventBadge.h"
#include "retention/EventPage.h"
#include "retention/LoginRewardItem.h"
#include "retention/LoginRewardsAnnouncer.h"
#include "retention/LoginRewardsController.h"
#include "retention/LoginRewardsData.h"
#include "retention/NotificationManager.h"
#include "retention/RateUsHandler.h"
#include "retention/RateUsPanel.h"
#include "retention/WheelController.h"
#include "retention/WheelData.h"
#include "retention/WheelGift.h"
#include "ui/RegisterTypes.h"

namespace Game {

// A new component or asset of this module needs its header included above and a line here, with
// the macro that fits its kind.
void RegisterRetentionTypes() {
    // This module builds on the UI types; RateUsPanel, for one, is a UIPanel.
    RegisterUiTypes();
    SR_REGISTER_ASSET(Game::DailyMissionsData);
    SR_REGISTER_ASSET(Game::LoginRewardsData);
    SR_REGISTER_ASSET(Game::WheelData);
    SR_REGISTER_COMPONENT(Game::DailyMissionItem);
    SR_REGISTER_COMPONENT(Game::DailyMissionsController);
    SR_REGISTER_COMPONENT(Game::DailyMissionsProgress);
    SR_REGISTER_COMPONENT(Game::EventBadge);
    SR_REGISTER_COMPONENT(Game::EventPage);
    SR_REGISTER_COMPONENT(Game::LoginRewardItem);
    SR_REGISTER_COMPONENT(Game::LoginRewardsAnnouncer);
    SR_REGISTER_COMPONENT(Game::LoginRewardsController);
    SR_REGISTER_COMPONENT(Game::NotificationManager);
    SR_REGISTER_COMPONENT(Game::RateUsHandler);
    SR_REGISTER_COMPONENT(Game::RateUsPanel);
    SR_REGISTER_COMPONENT(Game::WheelController);
    SR_REGISTER_COMPONENT(Game::WheelGift);
}

}  // namespace Game
