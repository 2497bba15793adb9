#pragma once
// Local notifications for tests: the same schedule rules as a phone, plus every call in
// order ("CancelAll", "RegisterChannel vexlo_1", "Cancel 102", "Send 102").
#include "platform/services/NotificationSchedule.h"
#include "platform/services/NotificationService.h"

#include <string>
#include <vector>

namespace Platform {

class FakeNotificationService : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    void Cancel(int id) override;
    void Send(const LocalNotification& notification) override;

    const std::vector<LocalNotification>& Pending() const override { return schedule_.Pending(); }
    const std::vector<NotificationChannel>& Channels() const override { return schedule_.Channels(); }
    // The pending notification with that id, or null.
    const LocalNotification* Find(int id) const;

    const std::vector<std::string>& Calls() const { return calls_; }
    // Every notification sent, replaced or not.
    const std::vector<LocalNotification>& Sent() const { return sent_; }
    // Forgets the calls, keeps the schedule (a test that looks only at what follows).
    void ClearCalls();

private:
    NotificationSchedule schedule_;
    std::vector<std::string> calls_;
    std::vector<LocalNotification> sent_;
};

}  // namespace Platform
