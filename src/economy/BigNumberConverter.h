#pragma once
// The counters' short number format: 1500 shows as 1.5K, 2.5e9 as 2.5B.
#include <cstdint>
#include <string>

namespace Casual::Scripts {

class BigNumberConverter {
public:
    // Each value is a power of ten.
    enum class BigNumberPrefix : int32_t {
        N = 0,
        K = 3,
        M = 6,
        B = 9,
        T = 12,
        Qa = 15,
        Qi = 18,
        Sex = 21,
        Sep = 24,
        Oct = 27,
        Non = 30
    };

    // Below 1000 in size: the whole number. Above: at most two decimals and the power's
    // name. Numbers too large for any name give no text.
    static std::string ConvertBigNumber(float number, const std::string& prefix = "$");
};

}  // namespace Casual::Scripts
