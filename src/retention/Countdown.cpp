/*
 * Formats a duration as its two largest units, hours with minutes or minutes with seconds.
 */
#include "retention/Countdown.h"

#include <cstdint>

namespace Game {

std::string Countdown::Text(double remainingSeconds) {
    // NaN also fails the comparison and becomes 0.
    const int64_t s = remainingSeconds > 0 ? static_cast<int64_t>(remainingSeconds) : 0;
    // 3725 gives 1h 2m.
    if (s >= 3600) return std::to_string(s / 3600) + "h " + std::to_string(s / 60 % 60) + "m";
    return std::to_string(s / 60) + "m " + std::to_string(s % 60) + "s";
}

}  // namespace Game
