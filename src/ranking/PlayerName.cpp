/*
 * Cleans typed names and chooses the text to show for them. Clean walks the text as UTF-8, drops
 * broken sequences and control characters, trims spaces at both ends and cuts the rest to the
 * limit. Display and Store both run it on their input, so callers may pass raw text. An empty
 * result is stored as it is, and Display puts the translated default in its place.
 */
#include "ranking/PlayerName.h"

#include "platform/services/LocalizationService.h"
#include "platform/services/Services.h"
#include "save/PlayerPrefKeys.h"

#include <vector>

namespace Casual::Leaderboard::Scripts {

namespace {

// The next code point of `text` from `at`, or -1 for a broken sequence (one byte is skipped).
long Next(std::string_view text, size_t& at) {
    // Plain char may be signed; the cast keeps bytes from 0x80 up positive for the masks and
    // comparisons below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int length = 0;
    long code = 0;
    if (first < 0x80) {
        length = 1;
        code = first;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07;
    } else {
        ++at;
        return -1;
    }
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        // Only the lead byte is skipped, so what follows is read afresh: 0xC3 before "A" loses the
        // 0xC3 and keeps the "A".
        if ((next & 0xC0) != 0x80) {
            ++at;
            return -1;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and gives 3 * 64 + 41 =
        // 233, U+00E9.
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, to reject overlong forms such as 0xC0 0xAF, which spends two bytes on
    // 0x2F.
    static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return -1;
    }
    at += static_cast<size_t>(length);
    return code;
}

bool IsControl(long code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

bool IsSpace(long code) {
    return code == ' ' || code == 0xA0 || code == 0x3000 || (code >= 0x2000 && code <= 0x200B) ||
           code == 0x202F || code == 0x205F || code == 0xFEFF;
}

}  // namespace

std::string PlayerName::Clean(std::string_view typed) {
    struct Character {
        long code;
        std::string_view bytes;
    };
    std::vector<Character> kept;
    for (size_t at = 0; at < typed.size();) {
        const size_t start = at;
        const long code = Next(typed, at);
        if (code < 0 || IsControl(code)) continue;
        kept.push_back({code, typed.substr(start, at - start)});
    }
    size_t first = 0;
    while (first < kept.size() && IsSpace(kept[first].code)) ++first;
    size_t end = kept.size();
    while (end > first && IsSpace(kept[end - 1].code)) --end;
    // The limit counts code points, not bytes, so the cut never splits a character's bytes. The
    // trim runs again below because the cut can land just after a space inside the name.
    if (end - first > static_cast<size_t>(kMaxCharacters)) end = first + kMaxCharacters;
    while (end > first && IsSpace(kept[end - 1].code)) --end;
    std::string name;
    for (size_t i = first; i < end; ++i) name += kept[i].bytes;
    return name;
}

std::string PlayerName::Display(std::string_view typed) {
    std::string name = Clean(typed);
    // The store's default is the phrase itself; it reads in the player's language.
    if (!name.empty() && name != kDefaultPhrase) return name;
    return Platform::Services::Localization().TranslateOr(kDefaultPhrase);
}

std::string PlayerName::Stored() {
    return Display(Save::PlayerPrefKeys::GetPlayerName());
}

void PlayerName::Store(std::string_view typed) {
    Save::PlayerPrefKeys::SetPlayerName(Clean(typed));
}

}  // namespace Casual::Leaderboard::Scripts
