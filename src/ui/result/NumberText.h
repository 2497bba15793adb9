#pragma once
// Numbers as the result screens print them: plain decimals with no trailing zeros and no
// exponent (2 reads "2", 1.5 reads "1.5"), written into a caller's buffer so that labels
// refreshed while the arrow swings never allocate.
#include <cstddef>
#include <string_view>

namespace UI::Panels {

class NumberText {
public:
    NumberText() = delete;

    // The shortest plain text that reads back as `value`, written at the start of `buffer`;
    // "0" for values that are not numbers or do not fit.
    static std::string_view Plain(float value, char* buffer, size_t size);
    static std::string_view Integer(int value, char* buffer, size_t size);
};

}  // namespace UI::Panels
