#pragma once
// Translations of the game's texts. A table per language maps an English phrase (or a
// key) to its text in that language. A phrase the table lacks has no translation, and the
// caller decides what to show instead: usually the phrase itself.
#include "platform/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Where the player's choice of language is kept; the app wires it to the preference store.
struct LanguagePersistence {
    std::function<std::optional<std::string>()> load;  // the stored choice, if any
    std::function<void(const std::string&)> save;      // keeps a new choice
};

class LocalizationService {
public:
    static constexpr const char* kDefaultLanguage = "en";

    virtual ~LocalizationService() = default;

    virtual std::optional<std::string> Translate(std::string_view phrase) const = 0;
    // The current language's code ("en", "de").
    virtual const std::string& Language() const = 0;
    // Switches to a language that has a table and keeps the choice; false (reported) and
    // no change otherwise.
    virtual bool SetLanguage(std::string_view language) = 0;

    // The translation, or the phrase itself.
    std::string TranslateOr(std::string_view phrase) const;

    // Raised after the language changed, with the new code.
    Event<const std::string&> LanguageChanged;

    // "de_DE.UTF-8" and "de" give "de"; "C", "POSIX" and text that names no language give
    // nothing.
    static std::optional<std::string> LanguageFromLocale(std::string_view locale);
    // The locale the environment asks for: LC_ALL, then LC_MESSAGES, then LANG.
    static std::string SystemLocale();
    // Two or three lower-case letters: the only codes that may name a table file, so a
    // stored choice can never point outside the tables' folder.
    static bool IsLanguageCode(std::string_view code);
};

}  // namespace Platform
