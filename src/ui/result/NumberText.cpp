#include "ui/result/NumberText.h"

#include <charconv>
#include <cmath>

namespace UI::Panels {

namespace {
// A buffer too small for the number still gets something readable, in the buffer itself.
std::string_view Zero(char* buffer, size_t size) {
    if (size == 0) return {};
    buffer[0] = '0';
    return std::string_view(buffer, 1);
}
}  // namespace

std::string_view NumberText::Plain(float value, char* buffer, size_t size) {
    if (!std::isfinite(value)) value = 0;
    // -0 would print its sign.
    if (value == 0) value = 0;
    const auto [end, ec] = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed);
    if (ec != std::errc()) return Zero(buffer, size);
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

std::string_view NumberText::Integer(int value, char* buffer, size_t size) {
    const auto [end, ec] = std::to_chars(buffer, buffer + size, value);
    if (ec != std::errc()) return Zero(buffer, size);
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

}  // namespace UI::Panels
