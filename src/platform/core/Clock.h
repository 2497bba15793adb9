#pragma once
// Local date-time ("wall clock"), injectable so tests can move "now".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A local date-time to the second, without a time zone (as the player's phone shows it).
class DateTime {
public:
    DateTime() = default;
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // "YYYY-MM-DD HH:MM:SS"; nothing if the text is not such a date.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToText() const;

    int64_t SecondsSinceEpoch() const { return seconds_; }
    static DateTime FromSecondsSinceEpoch(int64_t s) {
        DateTime d;
        d.seconds_ = s;
        return d;
    }
    DateTime AddSeconds(double s) const { return FromSecondsSinceEpoch(seconds_ + static_cast<int64_t>(s)); }
    DateTime AddDays(int days) const { return AddSeconds(days * 86400.0); }
    // Seconds from `other` to this.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(seconds_ - other.seconds_);
    }
    DateTime Date() const { return FromSecondsSinceEpoch(seconds_ - Mod(seconds_, 86400)); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(Mod(seconds_, 86400) / 3600); }
    int Minute() const { return static_cast<int>(Mod(seconds_, 3600) / 60); }
    int Second() const { return static_cast<int>(Mod(seconds_, 60)); }

    auto operator<=>(const DateTime&) const = default;

private:
    static int64_t Mod(int64_t a, int64_t b) { return ((a % b) + b) % b; }
    int64_t seconds_ = 0;  // seconds since 1970-01-01 00:00:00 local
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock : public IClock {
public:
    DateTime Now() const override;
};

class FakeClock : public IClock {
public:
    explicit FakeClock(DateTime now = DateTime::FromFields(2026, 1, 1, 12)) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

// The current engine's clock.
DateTime Now();

}  // namespace Platform
