/*
 * Stores the daily features' dates as UTC text and repairs what it reads. Read parses the stored
 * text, and when the date is absent, unreadable or in the future it writes a replacement under the
 * same key before returning it, so the next read finds a usable date. ToText and Parse are the two
 * halves of one format and must change together.
 */
#include "retention/RewardDate.h"

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <ctime>

namespace Game {
namespace {
// Seconds the device's local time is ahead of UTC right now (daylight saving included).
int64_t LocalOffsetSeconds() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
    localtime_r(&t, &local);
    gmtime_r(&t, &utc);
    // tm counts years from 1900 and months from 0, hence the two additions. Local 13:00 against
    // UTC 11:00 on the same day gives 7200.
    auto seconds = [](const std::tm& tm) {
        return Platform::DateTime::FromFields(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                              tm.tm_min, tm.tm_sec)
            .SecondsSinceEpoch();
    };
    return seconds(local) - seconds(utc);
}
}  // namespace

Platform::DateTime RewardDate::UtcNow() {
    // The offset is taken away again: 13:00 local with 7200 seconds ahead becomes 11:00 UTC.
    return Platform::Now().AddSeconds(static_cast<double>(-LocalOffsetSeconds()));
}

std::string RewardDate::ToText(const Platform::DateTime& utc) {
    std::string text = utc.ToText();  // "YYYY-MM-DD HH:MM:SS"
    text[10] = 'T';
    return text + "Z";
}

std::optional<Platform::DateTime> RewardDate::Parse(std::string_view text) {
    // Nineteen characters of date and time plus the Z make 20; the length is tested first so that
    // the fixed positions exist.
    if (text.size() != 20 || text[10] != 'T' || text[19] != 'Z') return std::nullopt;
    std::string plain(text.substr(0, 19));
    plain[10] = ' ';
    return Platform::DateTime::Parse(plain);
}

Platform::DateTime RewardDate::Read(const char* key, const Platform::DateTime& whenAbsent,
                                    const Platform::DateTime& dueNow) {
    Platform::PrefStore& prefs = Platform::PrefStore::Current();
    if (!prefs.HasKey(key)) {
        Write(key, whenAbsent);
        return whenAbsent;
    }
    const std::string text = prefs.GetString(key);
    const std::optional<Platform::DateTime> stored = Parse(text);
    if (!stored) {
        Platform::Log::Error(std::string("stored date ") + key + ": '" + text +
                             "' is not an ISO 8601 UTC date; it is due now");
        Write(key, dueNow);
        return dueNow;
    }
    const Platform::DateTime now = UtcNow();
    if (*stored > now) {
        Platform::Log::Info(std::string("stored date ") + key +
                            " lies ahead of the clock; the wait restarts now");
        Write(key, now);
        return now;
    }
    return *stored;
}

void RewardDate::Write(const char* key, const Platform::DateTime& utc) {
    Platform::PrefStore::Current().SetString(key, ToText(utc));
}

}  // namespace Game
