#pragma once
// Analytics on the desktop: one JSON object per line in analytics.jsonl in the data folder,
// so a developer can follow a session with a text editor or a script.
//   {"time":"2026-03-01 12:00:00","event":"progression","status":"start","progression":"3"}
//   {"time":"2026-03-01 12:00:31","event":"design","name":"FailRewarded"}
#include "platform/services/AnalyticsService.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <fstream>

namespace Platform {

class DesktopAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit DesktopAnalyticsService(const std::filesystem::path& dataFolder);

    void Initialize() override;
    void ProgressionEvent(ProgressionStatus status, std::string_view progression) override;
    using AnalyticsService::ProgressionEvent;
    const std::filesystem::path& FilePath() const { return path_; }

protected:
    void RecordDesignEvent(std::string_view name, std::optional<float> value) override;

private:
    void Write(const nlohmann::json& line);

    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;  // reported once; later events are dropped quietly
};

}  // namespace Platform
