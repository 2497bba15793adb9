/*
 * Converts between calendar fields, text and seconds since 1970, and reads the system's local
 * time. Every DateTime built here goes through FromFields(), which turns the date into a day
 * number; the getters turn that number back into a date. Parse() does the range checks, since
 * FromFields() has none.
 */
#include "platform/core/Clock.h"

#include "platform/core/Engine.h"

#include <cstdio>
#include <ctime>

namespace Platform {
namespace {
// Days from civil date, after Howard Hinnant's well-known algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the year's end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and day 135080 give 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // `mp` counts from March as 0, so 10 becomes January, and the next line moves January and
    // February into the following year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

// Values out of range are not refused: hour 24 lands on the next day.
DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    return FromSecondsSinceEpoch(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
        minute * 60 + second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The length is tested first, which keeps the indexing below in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto num = [&](size_t at, size_t len, int& out) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        out = v;
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
        !num(17, 2, s))
        return std::nullopt;
    // The month is checked before DaysInMonth() uses it as an array index. 2023-02-29 is refused,
    // 2024-02-29 accepted.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromFields(y, mo, d, h, mi, s);
}

std::string DateTime::ToText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

int DateTime::Year() const {
    int y, m, d;
    // Taking off the non-negative remainder first rounds down before 1970: -1 becomes -86400, day
    // -1, which is in 1969.
    CivilFromDays((seconds_ - Mod(seconds_, 86400)) / 86400, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays((seconds_ - Mod(seconds_, 86400)) / 86400, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays((seconds_ - Mod(seconds_, 86400)) / 86400, y, m, d);
    return d;
}

DateTime SystemClock::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                local.tm_min, local.tm_sec);
}

DateTime Now() {
    return Engine::Current().Clock().Now();
}

}  // namespace Platform
