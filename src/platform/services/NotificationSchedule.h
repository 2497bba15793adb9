#pragma once
// The channels and pending notifications of the app, with the phone's rules (one
// notification per id, one channel per id), and their JSON form for keeping them on disk.
#include "platform/services/NotificationService.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Platform {

class NotificationSchedule {
public:
    void RegisterChannel(const NotificationChannel& channel);
    void CancelAll() { pending_.clear(); }
    // Whether a notification with that id was pending.
    bool Cancel(int id);
    // Replaces a pending notification with the same id.
    void Send(const LocalNotification& notification);
    bool HasChannel(const std::string& id) const;

    const std::vector<LocalNotification>& Pending() const { return pending_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    nlohmann::json ToJson() const;
    // Entries that do not read are reported (prefixed with `source`) and skipped.
    static NotificationSchedule FromJson(const nlohmann::json& json, const std::string& source);

private:
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
};

}  // namespace Platform
