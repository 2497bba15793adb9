#pragma once
// The countdown text every daily feature shows: "19h 59m" from an hour up, "42m 5s" below
// it, plain decimals without leading zeros. The remaining time is cut to whole seconds;
// a negative time reads as 0m 0s.
#include <string>

namespace Game {

class Countdown {
public:
    static std::string Text(double remainingSeconds);
};

}  // namespace Game
