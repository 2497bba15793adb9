/*
 * Turns the ready-again events into local notifications. Awake subscribes, clears what was
 * scheduled and sends the start-up reminder; after that both event handlers go through Replace,
 * which cancels the pending notification of that kind and sends a new one, timed from the moment
 * of the event. The kind's enum value is the id for both sending and cancelling.
 */
#include "retention/NotificationManager.h"

#include "game/EventManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Reflection.h"
#include "platform/services/Services.h"

namespace Game {

namespace {

// Minutes and seconds become fractions of an hour: (1, 30, 36) gives 1 + 0.5 + 0.01 = 1.51.
double HoursIn(Platform::Vec3 timeSpan) {
    return static_cast<double>(timeSpan.x) + static_cast<double>(timeSpan.y) / 60.0 +
           static_cast<double>(timeSpan.z) / 3600.0;
}

}  // namespace

void NotificationManager::Reflect(Platform::FieldVisitor& v) {
    v("notificationTitle", notificationTitle);
    v("notificationText", notificationText);
    v("hours", hours);
    v("_channelId", _channelId);
}

void NotificationManager::Awake() {
    Game::EventManager::FreeSpinReadyWhen.Subscribe(this, &NotificationManager::AddFreeSpinNotification);
    Game::EventManager::LoginRewardWhen.Subscribe(this, &NotificationManager::AddFreeLoginRewardNotification);
    // Must come before the send: it cancels everything scheduled, which would include the new
    // reminder, and registers the channel that the reminder names.
    CreateAndroidChannel();
    SendAndroidNotification(notificationTitle, notificationText, hours, NotificationType::Default);
}

void NotificationManager::CreateAndroidChannel() {
    Platform::NotificationService& service = Platform::Services::Notifications();
    service.CancelAll();
    service.RegisterChannel({_channelId, kChannelName, kChannelDescription, kChannelImportance});
}

void NotificationManager::SendAndroidNotification(const std::string& title, const std::string& text,
                                                  double hoursFromNow, NotificationType notificationType) {
    Platform::LocalNotification notification;
    notification.id = static_cast<int>(notificationType);
    notification.channelId = _channelId;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    // The service gets a point in time, not a delay: 1.51 hours becomes now plus 5436 seconds.
    notification.fireTime = Platform::Now().AddSeconds(hoursFromNow * 3600.0);
    Platform::Services::Notifications().Send(notification);
}

void NotificationManager::AddFreeSpinNotification(Platform::Vec3 timeSpan) {
    Replace(kFreeWheelTitle, timeSpan, NotificationType::FreeWheel);
}

void NotificationManager::AddFreeLoginRewardNotification(Platform::Vec3 timeSpan) {
    Replace(kLoginTitle, timeSpan, NotificationType::Login);
}

void NotificationManager::Replace(const std::string& title, Platform::Vec3 timeSpan,
                                  NotificationType notificationType) {
    Platform::Services::Notifications().Cancel(static_cast<int>(notificationType));
    SendAndroidNotification(title, kComeBackText, HoursIn(timeSpan), notificationType);
}

}  // namespace Game
