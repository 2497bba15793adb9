/*
 * Keeps the notification schedule in memory and mirrors it to a JSON file. The constructor loads
 * what an earlier session left; after that each change goes to the schedule first, then to the
 * log, then through Save, which writes the whole schedule anew.
 */
#include "platform/services/DesktopNotificationService.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace Platform {

DesktopNotificationService::DesktopNotificationService(const std::filesystem::path& dataFolder)
    : path_(dataFolder / kFileName) {
    Load();
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    schedule_.RegisterChannel(channel);
    Log::Info("Notifications: channel \"" + channel.id + "\" (" + channel.name + ") registered");
    Save();
}

void DesktopNotificationService::CancelAll() {
    schedule_.CancelAll();
    Log::Info("Notifications: all cancelled");
    Save();
}

void DesktopNotificationService::Cancel(int id) {
    // When the schedule reports nothing cancelled, there is no change to log and the file is left
    // as it is.
    if (!schedule_.Cancel(id)) return;
    Log::Info("Notifications: " + std::to_string(id) + " cancelled");
    Save();
}

void DesktopNotificationService::Send(const LocalNotification& n) {
    // A phone drops a notification for a channel it does not know; keep it, but say so.
    if (!schedule_.HasChannel(n.channelId))
        Log::Warning("Notifications: " + std::to_string(n.id) + " is sent on the unregistered channel \"" +
                     n.channelId + "\"");
    schedule_.Send(n);
    Log::Info("Notifications: " + std::to_string(n.id) + " at " + n.fireTime.ToText() + ": " + n.title +
              " - " + n.text);
    Save();
}

void DesktopNotificationService::Load() {
    const auto text = FileSystem::ReadFile(path_.string());
    if (!text) return;  // first start: nothing scheduled yet
    // The false turns exceptions off: broken text gives a discarded value, tested below, instead
    // of throwing out of the constructor.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error(path_.string() + ": not valid JSON; no notification is scheduled");
        return;
    }
    schedule_ = NotificationSchedule::FromJson(json, path_.string());
}

void DesktopNotificationService::Save() {
    // Written beside and renamed over the old file, so a crash leaves the old or the new one.
    std::filesystem::path temp = path_;
    // Appended to the full name, giving notifications.json.tmp in the same folder, so the rename
    // stays within one file system.
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename. Truncating clears what an
        // interrupted save may have left.
        std::ofstream out(temp, std::ios::trunc);
        // Text that is not UTF-8 is replaced; the default handler would throw.
        out << schedule_.ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
        if (!out) {
            Log::Error("Notifications: cannot write " + temp.string() +
                       "; the schedule is kept in memory only");
            return;
        }
    }
    // With an error code the rename reports failure here rather than throwing.
    std::error_code ec;
    std::filesystem::rename(temp, path_, ec);
    if (ec) Log::Error("Notifications: cannot replace " + path_.string() + ": " + ec.message());
}

}  // namespace Platform
