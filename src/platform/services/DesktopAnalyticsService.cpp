#include "platform/services/DesktopAnalyticsService.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {
DateTime CurrentTime() {
    // The engine's clock, so a run under a fake clock writes the fake times.
    if (Engine::HasCurrent()) return Engine::Current().Clock().Now();
    return SystemClock().Now();
}
}  // namespace

DesktopAnalyticsService::DesktopAnalyticsService(const std::filesystem::path& dataFolder)
    : path_(dataFolder / kFileName) {}

void DesktopAnalyticsService::Initialize() {
    Write({{"event", "session"}});
}

void DesktopAnalyticsService::ProgressionEvent(ProgressionStatus status, std::string_view progression) {
    Write({{"event", "progression"},
           {"status", ProgressionStatusName(status)},
           {"progression", std::string(progression)}});
}

void DesktopAnalyticsService::RecordDesignEvent(std::string_view name, std::optional<float> value) {
    nlohmann::json line = {{"event", "design"}, {"name", std::string(name)}};
    if (value) line["value"] = *value;
    Write(line);
}

void DesktopAnalyticsService::Write(const nlohmann::json& line) {
    if (failed_) return;
    if (!out_.is_open()) {
        out_.open(path_, std::ios::app);
        if (!out_) {
            failed_ = true;
            Log::Error("Analytics: cannot write " + path_.string() + "; events of this session are dropped");
            return;
        }
    }
    nlohmann::json record = {{"time", CurrentTime().ToText()}};
    record.update(line);
    // Names come from authored data: text that is not UTF-8 is replaced, never thrown on.
    out_ << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Each line is on disk when the call returns: a killed game loses nothing it reported.
    out_.flush();
    if (!out_) {
        failed_ = true;
        Log::Error("Analytics: writing " + path_.string() + " failed; events of this session are dropped");
    }
}

}  // namespace Platform
