/*
 * Cuts authored lists into pieces and reads numbers from them. Trim and Split copy no text: their
 * views point into the caller's string, which must outlive them. ParseInt accepts no blanks, so
 * pieces from Split need Trim first.
 */
#include "levels/TokenList.h"

#include <charconv>

namespace RunnerTools::Scripts {
namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::string_view TokenList::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> TokenList::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is added even when empty: "a," gives "a" and "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int32_t> TokenList::ParseInt(std::string_view piece) {
    // from_chars takes a minus but not a plus; authors may write either.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value, 10);
    // Parsing must use up the whole piece: "12x" stops at the x and is refused, as is a number out
    // of range.
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace RunnerTools::Scripts
