#pragma once
// Calls the player back with local notifications: a reminder some hours after every start
// of the game, one when the free wheel is free again and one when the next login reward is
// due. Each kind has a fixed id, so sending it again replaces the one pending.
//
// On Awake, in this order: it subscribes to EventManager's FreeSpinReadyWhen and
// LoginRewardWhen, cancels everything the app had scheduled, registers its channel and
// schedules the start-up reminder. Put its node before the nodes that raise those events
// when they are created (the login ladder), so their first announcement is heard. The
// titles and texts go out as they stand; the service reports nothing back.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

#include <string>

namespace Game {

class NotificationManager : public Platform::Component {
public:
    // The notification id of each kind.
    enum class NotificationType : int32_t { Default = 100, Login = 101, FreeWheel = 102 };

    static constexpr const char* kChannelName = "Vexlo Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 3;
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";
    static constexpr const char* kFreeWheelTitle = "Free Wheel is Ready";
    static constexpr const char* kLoginTitle = "Daily Login Reward is Ready";
    static constexpr const char* kComeBackText = "Come back and get your reward";

    std::string notificationTitle;  // the start-up reminder's title
    std::string notificationText;   // and its text
    int hours = 24;                 // hours from the start of the game to the reminder; 24
    std::string _channelId = "vexlo_1";

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // Cancels every notification of the app, scheduled or shown, then registers the channel.
    void CreateAndroidChannel();
    // One notification on the channel with the kind's id, `hours` hours from now.
    void SendAndroidNotification(const std::string& title, const std::string& text, double hours,
                                 NotificationType notificationType);
    // Time spans from now: x hours, y minutes, z seconds (fractions and negative parts
    // allowed; a time in the past is handed to the service as it is).
    void AddFreeSpinNotification(Platform::Vec3 timeSpan);
    void AddFreeLoginRewardNotification(Platform::Vec3 timeSpan);

private:
    void Replace(const std::string& title, Platform::Vec3 timeSpan, NotificationType notificationType);
};
SR_DECLARE_COMPONENT(NotificationManager);

}  // namespace Game
