#pragma once
// The rules of the player's display name. A typed or stored name is cleaned: broken UTF-8
// and control characters are dropped, white space is trimmed from both ends and the rest
// is cut to kMaxCharacters characters (code points, not bytes). An empty name shows as the
// translation of "You". Characters the font lacks are the font's business: it draws its
// fallback glyph for them.
#include <string>
#include <string_view>

namespace Casual::Leaderboard::Scripts {

class PlayerName {
public:
    static constexpr int kMaxCharacters = 16;
    static constexpr const char* kDefaultPhrase = "You";

    static std::string Clean(std::string_view typed);
    // The cleaned name, or the translated "You" when it is empty (or the phrase itself).
    static std::string Display(std::string_view typed);
    // The stored name, cleaned, shown as Display does.
    static std::string Stored();
    // Keeps the cleaned name (an empty one too: it shows as "You").
    static void Store(std::string_view typed);
};

}  // namespace Casual::Leaderboard::Scripts
