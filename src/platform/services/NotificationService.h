#pragma once
// Local notifications: the phone shows them at their fire time, even while the game is
// closed. A notification belongs to a channel the app registered; sending one with an id
// that is already scheduled replaces it.
#include "platform/core/Clock.h"

#include <string>
#include <vector>

namespace Platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // how loudly the phone announces it; 3 is the phone's default
    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    int id = 0;  // one pending notification per id
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;  // names of icons packaged with the app
    std::string largeIcon;
    DateTime fireTime;  // local time; one in the past is shown at once
    bool operator==(const LocalNotification&) const = default;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Registering an id again updates that channel.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Every notification of the app, scheduled or shown.
    virtual void CancelAll() = 0;
    virtual void Cancel(int id) = 0;
    virtual void Send(const LocalNotification& notification) = 0;

    // What is scheduled now, in the order it was sent.
    virtual const std::vector<LocalNotification>& Pending() const = 0;
    virtual const std::vector<NotificationChannel>& Channels() const = 0;
};

}  // namespace Platform
