#pragma once
// Translations read from JSON tables, one file per language: <folder>/<code>.json, where
// the folder is one of the game's assets ("localization", read through AssetCache's
// source) or, given as a path that is not plain, a folder on disk. A table holds one
// object of phrase -> text, for example {"Free": "Gratis"}. The language is the player's stored
// choice when it has a table, else the system's when it has one, else English.
#include "platform/services/LocalizationService.h"

#include "platform/core/AssetSource.h"

#include <map>
#include <memory>
#include <string>

namespace Platform {

class TableLocalizationService : public LocalizationService {
public:
    // The tables' folder within the game's assets ("localization").
    static std::string DefaultFolder();

    explicit TableLocalizationService(std::string folder = DefaultFolder(),
                                      LanguagePersistence persistence = {},
                                      const std::string& systemLocale = SystemLocale());

    std::optional<std::string> Translate(std::string_view phrase) const override;
    const std::string& Language() const override { return language_; }
    bool SetLanguage(std::string_view language) override;

    bool HasTable(std::string_view language) const;

    using Table = std::map<std::string, std::string, std::less<>>;
    // The phrases of one table's text; what is not a phrase of text is reported under
    // `source` and left out, so a damaged table leaves phrases untranslated.
    static Table ReadTable(const std::string& text, const std::string& source);

private:
    std::string TablePath(std::string_view language) const;
    void Load(const std::string& language);
    const AssetSource& Tables() const;

    std::string folder_;                       // within the assets
    std::unique_ptr<AssetSource> diskFolder_;  // or this folder, with folder_ empty
    LanguagePersistence persistence_;
    std::string language_;
    Table table_;
};

}  // namespace Platform
