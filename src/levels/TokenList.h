#pragma once
// The comma-separated lists authors write into level data ("1, 2, 3", "a, b_2").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RunnerTools::Scripts {

class TokenList {
public:
    // Without surrounding white space.
    static std::string_view Trim(std::string_view text);
    // The pieces between commas, each as written (not trimmed); "" gives one empty piece.
    static std::vector<std::string_view> Split(std::string_view text, char separator = ',');
    // A whole piece as a decimal 32-bit integer (an optional sign, then digits); nothing
    // when it is anything else or out of range.
    static std::optional<int32_t> ParseInt(std::string_view piece);
};

}  // namespace RunnerTools::Scripts
