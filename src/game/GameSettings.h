#pragma once
// The settings asset: feature switches that turn parts of the meta layer off, and the
// connectivity check before a run. The code never changes them.
#include "platform/core/Asset.h"
#include "platform/core/FieldVisitor.h"

namespace Game {

class GameSettings : public Platform::Asset {
public:
    // Each switch defaults to on, so a settings file that names none changes nothing.
    bool isLeaderboardActive = true;      // off: the leaderboard button is hidden
    bool isNotificationActive = true;     // off: no local notifications are scheduled
    bool isWheelOfFortuneActive = true;   // off: the wheel and its button are hidden
    bool isBottomMenuActive = true;       // off: the bottom page bar is hidden
    bool isDailyRewardActive = true;      // off: daily missions and their button are hidden
    bool isRatingActive = true;           // off: the rate-us prompt never shows
    bool isLoginRewardActive = true;      // off: login rewards and their button are hidden
    bool isGemActive = true;              // off: the gem counter is hidden
    bool isLocalizationActive = true;     // off: texts stay in English
    bool isAudioServiceActive = true;     // off: no sound effects
    bool isBGMEnabled = true;             // off: no background music
    bool checkInternetConnection = true;  // on: a run only starts while the device is online
    bool handActive = true;               // off: the tutorial hand hides itself

    void Reflect(Platform::FieldVisitor& v) override;
};

}  // namespace Game
