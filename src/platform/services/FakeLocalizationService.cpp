/*
 * Looks phrases up in tables filled by the test, using the current language's table, and records
 * language switches.
 */
#include "platform/services/FakeLocalizationService.h"

#include "platform/core/Log.h"

namespace Platform {

std::optional<std::string> FakeLocalizationService::Translate(std::string_view phrase) const {
    auto table = tables_.find(language_);
    // The default language may have no table; its phrases then simply have no translation.
    if (table == tables_.end()) return std::nullopt;
    auto it = table->second.find(phrase);
    if (it == table->second.end()) return std::nullopt;
    return it->second;
}

bool FakeLocalizationService::SetLanguage(std::string_view language) {
    if (language != kDefaultLanguage && !tables_.contains(language)) {
        Log::Error("Localization: no table for the language \"" + std::string(language) + "\"");
        return false;
    }
    // Recorded before the check below, so choosing the current language again is listed although
    // LanguageChanged is not raised. A refused language is not listed.
    languagesSet_.emplace_back(language);
    if (language == language_) return true;
    language_ = std::string(language);
    LanguageChanged.Raise(language_);
    return true;
}

void FakeLocalizationService::SetTranslation(const std::string& language, const std::string& phrase,
                                             const std::string& text) {
    tables_[language][phrase] = text;
}

}  // namespace Platform
