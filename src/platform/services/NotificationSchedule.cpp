/*
 * Keeps channels and pending notifications in two lists and converts them to JSON and back.
 * FromJson passes each entry it can read through RegisterChannel and Send, so loaded data follows
 * the same one-per-id rules as live calls. An entry with a missing or mistyped field is logged and
 * skipped, and the rest still load.
 */
#include "platform/services/NotificationSchedule.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform {
namespace {
// A missing key and a value of another type both give false and leave `out` as it was.
bool ReadString(const nlohmann::json& entry, const char* key, std::string& out) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
bool ReadInt(const nlohmann::json& entry, const char* key, int& out) {
    auto it = entry.find(key);
    // True for signed and unsigned integers but not for 3.0, so a fraction is refused rather than
    // cut.
    if (it == entry.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}
}  // namespace

void NotificationSchedule::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
    // An update keeps the channel's place in the list.
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
}

bool NotificationSchedule::Cancel(int id) {
    return std::erase_if(pending_, [id](const LocalNotification& n) { return n.id == id; }) > 0;
}

void NotificationSchedule::Send(const LocalNotification& notification) {
    // Removing first keeps one entry per id and moves the new one to the end: with 101 and 102
    // pending, sending 101 again leaves 102, 101.
    Cancel(notification.id);
    pending_.push_back(notification);
}

bool NotificationSchedule::HasChannel(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == id; });
}

nlohmann::json NotificationSchedule::ToJson() const {
    // Made an array explicitly: a default json value is null, and with no channels FromJson would
    // report that as not a list.
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : channels_)
        channels.push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& n : pending_)
        pending.push_back({{"id", n.id},
                           {"channel", n.channelId},
                           {"title", n.title},
                           {"text", n.text},
                           {"smallIcon", n.smallIcon},
                           {"largeIcon", n.largeIcon},
                           {"fireTime", n.fireTime.ToText()}});
    return {{"channels", channels}, {"notifications", pending}};
}

NotificationSchedule NotificationSchedule::FromJson(const nlohmann::json& json, const std::string& source) {
    NotificationSchedule schedule;
    if (!json.is_object()) {
        Log::Error(source + ": not a JSON object; no notification is scheduled");
        return schedule;
    }
    // An absent list gives null silently, a value of another type gives null with an error; either
    // way the other list is still read.
    auto list = [&](const char* key) -> const nlohmann::json* {
        auto it = json.find(key);
        if (it == json.end()) return nullptr;
        if (!it->is_array()) {
            Log::Error(source + ": \"" + key + "\" is not a list; ignored");
            return nullptr;
        }
        return &*it;
    };
    if (const auto* channels = list("channels")) {
        for (size_t i = 0; i < channels->size(); ++i) {
            const auto& e = (*channels)[i];
            NotificationChannel c;
            if (!e.is_object() || !ReadString(e, "id", c.id) || !ReadString(e, "name", c.name) ||
                !ReadString(e, "description", c.description) || !ReadInt(e, "importance", c.importance)) {
                Log::Error(source + ": channels[" + std::to_string(i) + "] is not a channel; skipped");
                continue;
            }
            schedule.RegisterChannel(c);
        }
    }
    if (const auto* pending = list("notifications")) {
        for (size_t i = 0; i < pending->size(); ++i) {
            const auto& e = (*pending)[i];
            LocalNotification n;
            std::string fire;
            std::optional<DateTime> when;
            // `when` stays empty if a field fails or the time does not parse, so the one check
            // below covers both.
            if (e.is_object() && ReadInt(e, "id", n.id) && ReadString(e, "channel", n.channelId) &&
                ReadString(e, "title", n.title) && ReadString(e, "text", n.text) &&
                ReadString(e, "smallIcon", n.smallIcon) && ReadString(e, "largeIcon", n.largeIcon) &&
                ReadString(e, "fireTime", fire))
                when = DateTime::Parse(fire);
            if (!when) {
                Log::Error(source + ": notifications[" + std::to_string(i) +
                           "] is not a notification; skipped");
                continue;
            }
            n.fireTime = *when;
            // If two entries share an id, the later one remains.
            schedule.Send(n);
        }
    }
    return schedule;
}

}  // namespace Platform
