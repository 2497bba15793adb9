/*
 * Holds the parts of localization that need no table: the fallback to the phrase itself, and the
 * way from the environment's locale to a language code.
 */
#include "platform/services/LocalizationService.h"

#include <cctype>
#include <cstdlib>

namespace Platform {

std::string LocalizationService::TranslateOr(std::string_view phrase) const {
    auto text = Translate(phrase);
    return text ? std::move(*text) : std::string(phrase);
}

std::optional<std::string> LocalizationService::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and the whole text is taken: "de_DE.UTF-8" is cut to "de",
    // while "POSIX" becomes "posix" and fails the length check.
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!IsLanguageCode(code)) return std::nullopt;
    return code;
}

std::string LocalizationService::SystemLocale() {
    // An empty variable counts as unset, as the C library treats it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

bool LocalizationService::IsLanguageCode(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace Platform
