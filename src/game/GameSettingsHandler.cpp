/*
 * Reads the settings asset once in Awake and takes away what it switches off. Scene objects go
 * through Deactivate, sound goes through the audio controller, and localization is handled by
 * replacing the whole service with EnglishOnly. Work happens only for switches that are off:
 * nothing here activates an object, so one saved as inactive stays so even with its switch on. A
 * reference that is not set is reported, and the remaining switches are still applied.
 */
#include "game/GameSettingsHandler.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/services/LocalizationService.h"
#include "platform/services/Services.h"

#include <memory>

namespace Game {

namespace {
// With localization switched off every text stays in the English it was written in, and a
// stored choice of language is neither read nor overwritten.
class EnglishOnly : public Platform::LocalizationService {
public:
    // An empty result means there is no translation, which leaves the caller with its original
    // text.
    std::optional<std::string> Translate(std::string_view) const override { return std::nullopt; }
    const std::string& Language() const override { return language_; }
    // Accepts only the default language, which is already in use; for any other it returns false
    // and keeps language_ unchanged.
    bool SetLanguage(std::string_view language) override { return language == kDefaultLanguage; }

private:
    std::string language_ = kDefaultLanguage;
};
}  // namespace

void GameSettingsHandler::Reflect(Platform::FieldVisitor& v) {
    v("gameSettings", gameSettings);
    v("leaderboard", leaderboard);
    v("leaderboardButton", leaderboardButton);
    v("notificationManager", notificationManager);
    v("wheelOfFortune", wheelOfFortune);
    v("wheelOfFortuneButton", wheelOfFortuneButton);
    v("dailyReward", dailyReward);
    v("dailyRewardButton", dailyRewardButton);
    v("loginReward", loginReward);
    v("loginRewardButton", loginRewardButton);
    v("gemPanel", gemPanel);
    v("rateUsPanel", rateUsPanel);
    v("audioController", audioController);
    v("bottomMenu", bottomMenu);
}

// The field name serves only the error message, so whoever edits the scene can tell which
// reference is missing.
void GameSettingsHandler::Deactivate(const Platform::Ref<Platform::SceneNode>& node,
                                     const char* field) const {
    if (Platform::SceneNode* n = node.Get())
        n->SetActive(false);
    else
        Platform::ErrorOn(*this, std::string(field) + " is not set, so it stays on");
}

void GameSettingsHandler::Awake() {
    if (!gameSettings) {
        Platform::ErrorOn(*this, "gameSettings is not set; every feature stays on");
        return;
    }
    const GameSettings& s = *gameSettings;
    if (!s.isLeaderboardActive) Deactivate(leaderboardButton, "leaderboardButton");
    if (!s.isNotificationActive) Deactivate(notificationManager, "notificationManager");
    if (!s.isWheelOfFortuneActive) {
        Deactivate(wheelOfFortuneButton, "wheelOfFortuneButton");
        Deactivate(wheelOfFortune, "wheelOfFortune");
    }
    if (!s.isDailyRewardActive) {
        Deactivate(dailyReward, "dailyReward");
        Deactivate(dailyRewardButton, "dailyRewardButton");
    }
    if (!s.isLoginRewardActive) {
        Deactivate(loginReward, "loginReward");
        Deactivate(loginRewardButton, "loginRewardButton");
    }
    if (!s.isGemActive) Deactivate(gemPanel, "gemPanel");
    if (!s.isRatingActive) Deactivate(rateUsPanel, "rateUsPanel");
    // Both sound switches need the same controller, so it is looked up once and a missing one is
    // reported once, even with both off. With both off and a controller present, both calls are
    // made.
    if (!s.isAudioServiceActive || !s.isBGMEnabled) {
        Audio::AudioController* audio = audioController.Get();
        if (!audio) {
            Platform::ErrorOn(*this, "audioController is not set, so sound stays on");
        } else {
            if (!s.isAudioServiceActive) audio->Disable();
            if (!s.isBGMEnabled) audio->DisableBGM();
        }
    }
    if (!s.isBottomMenuActive) Deactivate(bottomMenu, "bottomMenu");
    // The replacement goes to the shared services, so it affects every text that is translated
    // through them, not just this scene object.
    if (!s.isLocalizationActive) Platform::Services::SetLocalization(std::make_unique<EnglishOnly>());
}

}  // namespace Game
