#pragma once
// The dates the daily features keep (last spin, last claim, last clear), stored in one
// invariant form whatever the device's language: ISO 8601 in UTC, "2026-03-01T11:00:00Z".
// Reading never fails and never pays twice:
//   - an absent date stores and returns the caller's first-run value;
//   - text that is not such a date is reported, and the caller's "due now" value is stored
//     and returned, so the feature is due at once and, once used, back to normal;
//   - a date later than now (the device clock was set back) stores and returns now, so the
//     wait starts again from the new clock instead of paying early or stalling for days.
// A clock set forward simply makes each feature due once: every feature keeps one date.
#include "platform/core/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game {

class RewardDate {
public:
    // The engine clock's local time taken back to UTC with the device's current offset.
    static Platform::DateTime UtcNow();
    static std::string ToText(const Platform::DateTime& utc);
    // Nothing unless the text is exactly "YYYY-MM-DDTHH:MM:SSZ" with a real date and time.
    static std::optional<Platform::DateTime> Parse(std::string_view text);

    static Platform::DateTime Read(const char* key, const Platform::DateTime& whenAbsent,
                                   const Platform::DateTime& dueNow);
    static void Write(const char* key, const Platform::DateTime& utc);
};

}  // namespace Game
