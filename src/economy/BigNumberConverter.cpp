/*
 * Shortens a float to text by finding its power of ten, picking the table row that covers it and
 * dividing by that row's power. 1500 has exponent 3, falls in the K row and becomes 1.5, giving
 * "$1.5K" with the default prefix.
 */
#include "economy/BigNumberConverter.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace Casual::Scripts {
namespace {
struct PrefixName {
    int power;
    const char* name;
};
// Rows must stay three powers apart, since each covers its own power and the next two; a gap would
// leave numbers without text.
constexpr PrefixName kPrefixes[] = {{0, ""},    {3, "K"},    {6, "M"},    {9, "B"},    {12, "T"},  {15, "Qa"},
                                    {18, "Qi"}, {21, "Sex"}, {24, "Sep"}, {27, "Oct"}, {30, "Non"}};

// "0.##": at most two decimals, no trailing zeros, no bare decimal point.
std::string UpToTwoDecimals(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

// A negative number has no logarithm, so NaN becomes 0 and -1500 is written out without a name.
// Infinity becomes INT_MIN, which matches no row.
int Exponent(float number) {
    const float e = std::log10(number);
    if (std::isnan(e)) return 0;
    if (std::isinf(e)) return INT_MIN;
    return static_cast<int>(e);
}
}  // namespace

std::string BigNumberConverter::ConvertBigNumber(float number, const std::string& prefix) {
    if (number > -1000.0f && number < 1000.0f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(number));
        std::string whole = buf;
        // A small negative such as -0.3 rounds to "-0".
        if (whole == "-0") whole = "0";
        return prefix + whole;
    }
    const int e = Exponent(number);
    for (const PrefixName& p : kPrefixes) {
        if (p.power <= e && e < p.power + 3) {
            const float v = number / std::pow(10.0f, static_cast<float>(p.power));
            return prefix + UpToTwoDecimals(v) + p.name;
        }
    }
    return {};
}

}  // namespace Casual::Scripts
