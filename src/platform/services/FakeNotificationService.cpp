/*
 * Logs each call as text, such as "Send 5", and passes it to a real schedule, so tests can check
 * both the calls and their outcome.
 */
#include "platform/services/FakeNotificationService.h"

namespace Platform {

void FakeNotificationService::RegisterChannel(const NotificationChannel& channel) {
    calls_.push_back("RegisterChannel " + channel.id);
    schedule_.RegisterChannel(channel);
}

void FakeNotificationService::CancelAll() {
    calls_.emplace_back("CancelAll");
    schedule_.CancelAll();
}

void FakeNotificationService::Cancel(int id) {
    // Recorded even when no such notification is pending.
    calls_.push_back("Cancel " + std::to_string(id));
    schedule_.Cancel(id);
}

void FakeNotificationService::Send(const LocalNotification& notification) {
    calls_.push_back("Send " + std::to_string(notification.id));
    sent_.push_back(notification);
    schedule_.Send(notification);
}

// The pointer leads into the schedule's own list, so use it before the next change.
const LocalNotification* FakeNotificationService::Find(int id) const {
    for (const auto& n : schedule_.Pending())
        if (n.id == id) return &n;
    return nullptr;
}

// Leaves the schedule alone: Find still sees what is pending.
void FakeNotificationService::ClearCalls() {
    calls_.clear();
    sent_.clear();
}

}  // namespace Platform
