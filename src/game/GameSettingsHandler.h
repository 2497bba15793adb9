#pragma once
// Applies the feature switches of the settings asset once, when the game scene is created:
// every feature switched off has its objects deactivated (or the sound told to stay silent)
// before any of them wakes up, so a switched-off feature neither shows nor schedules
// anything. The flags never change while the game runs.
#include "game/GameSettings.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "services/AudioController.h"

namespace Game {

class GameSettingsHandler : public Platform::Component {
public:
    // The switches. Default none: every feature stays on (reported).
    GameSettings* gameSettings = nullptr;
    // The switchable objects of the game scene; each defaults to none.
    Platform::Ref<Platform::SceneNode> leaderboard;           // held only: the panel stays, its button goes
    Platform::Ref<Platform::SceneNode> leaderboardButton;     // off with isLeaderboardActive
    Platform::Ref<Platform::SceneNode> notificationManager;   // off with isNotificationActive
    Platform::Ref<Platform::SceneNode> wheelOfFortune;        // off with isWheelOfFortuneActive
    Platform::Ref<Platform::SceneNode> wheelOfFortuneButton;  // off with isWheelOfFortuneActive
    Platform::Ref<Platform::SceneNode> dailyReward;           // off with isDailyRewardActive
    Platform::Ref<Platform::SceneNode> dailyRewardButton;     // off with isDailyRewardActive
    Platform::Ref<Platform::SceneNode> loginReward;           // off with isLoginRewardActive
    Platform::Ref<Platform::SceneNode> loginRewardButton;     // off with isLoginRewardActive
    Platform::Ref<Platform::SceneNode> gemPanel;              // off with isGemActive
    Platform::Ref<Platform::SceneNode> rateUsPanel;           // off with isRatingActive
    Platform::Ref<Audio::AudioController> audioController;  // silenced by isAudioServiceActive / isBGMEnabled
    Platform::Ref<Platform::SceneNode> bottomMenu;          // off with isBottomMenuActive

    void Reflect(Platform::FieldVisitor& v) override;
    // Before every switched component, so its Awake never runs when it is switched off.
    int ExecutionOrder() const override { return -5000; }
    void Awake() override;

private:
    void Deactivate(const Platform::Ref<Platform::SceneNode>& node, const char* field) const;
};
SR_DECLARE_COMPONENT(GameSettingsHandler);

}  // namespace Game
