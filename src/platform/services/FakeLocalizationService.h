#pragma once
// Translations for tests: tables set in code, English with no table by default (so every
// phrase stands as it is), and the languages switched to, in order.
#include "platform/services/LocalizationService.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {

class FakeLocalizationService : public LocalizationService {
public:
    FakeLocalizationService() : language_(kDefaultLanguage) {}

    std::optional<std::string> Translate(std::string_view phrase) const override;
    const std::string& Language() const override { return language_; }
    // Any language with a table, and English always.
    bool SetLanguage(std::string_view language) override;

    // Adds one translation to a language's table.
    void SetTranslation(const std::string& language, const std::string& phrase, const std::string& text);
    const std::vector<std::string>& LanguagesSet() const { return languagesSet_; }

private:
    std::string language_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
    std::vector<std::string> languagesSet_;
};

}  // namespace Platform
