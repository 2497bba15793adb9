#pragma once
// Where the game reports how play goes: progression (a level started, completed, failed)
// and design events (a reward claimed, a rating given), each by its own name.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The values match the ones the analytics back end files them under.
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// "start", "complete" or "fail".
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Once per game start, before the first event.
    virtual void Initialize() = 0;
    // `progression` names what progressed; the game sends the level number as text.
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    void ProgressionEvent(ProgressionStatus status, int level);
    void DesignEvent(std::string_view name) { RecordDesignEvent(name, std::nullopt); }
    void DesignEvent(std::string_view name, float value) { RecordDesignEvent(name, value); }

protected:
    virtual void RecordDesignEvent(std::string_view name, std::optional<float> value) = 0;
};

}  // namespace Platform
