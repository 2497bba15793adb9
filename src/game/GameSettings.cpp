/*
 * Passes each switch of the settings asset to a field visitor under its member's name. The strings
 * are the keys a visitor sees, so renaming one here without the stored data would separate the
 * switch from its value.
 */
#include "game/GameSettings.h"

#include "platform/core/AssetCache.h"

namespace Game {

void GameSettings::Reflect(Platform::FieldVisitor& v) {
    v("isLeaderboardActive", isLeaderboardActive);
    v("isNotificationActive", isNotificationActive);
    v("isWheelOfFortuneActive", isWheelOfFortuneActive);
    v("isBottomMenuActive", isBottomMenuActive);
    v("isDailyRewardActive", isDailyRewardActive);
    v("isRatingActive", isRatingActive);
    v("isLoginRewardActive", isLoginRewardActive);
    v("isGemActive", isGemActive);
    v("isLocalizationActive", isLocalizationActive);
    v("isAudioServiceActive", isAudioServiceActive);
    v("isBGMEnabled", isBGMEnabled);
    v("checkInternetConnection", checkInternetConnection);
    v("handActive", handActive);
}

}  // namespace Game
