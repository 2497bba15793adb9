#pragma once
// Local notifications on the desktop: nothing pops up, but the schedule is kept in
// notifications.json in the data folder (so it outlives the game, as on a phone) and each
// change is logged, so a developer sees what a phone would show and when.
#include "platform/services/NotificationSchedule.h"
#include "platform/services/NotificationService.h"

#include <filesystem>

namespace Platform {

class DesktopNotificationService : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Reads the schedule an earlier session left; a file that does not read is reported
    // and the schedule starts empty (the next change rewrites the file).
    explicit DesktopNotificationService(const std::filesystem::path& dataFolder);

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    void Cancel(int id) override;
    void Send(const LocalNotification& notification) override;

    const std::vector<LocalNotification>& Pending() const override { return schedule_.Pending(); }
    const std::vector<NotificationChannel>& Channels() const override { return schedule_.Channels(); }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    void Load();
    void Save();

    std::filesystem::path path_;
    NotificationSchedule schedule_;
};

}  // namespace Platform
