/*
 * Translates from one language's table at a time, read from a JSON file named after the language,
 * either among the app's assets or in a folder on disk. The constructor chooses the first language
 * and SetLanguage switches it; both go through Load, which replaces the language and its table
 * together. Translate only looks into the table already loaded.
 */
#include "platform/services/TableLocalizationService.h"

#include "platform/core/AssetCache.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FolderAssetSource.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace Platform {

std::string TableLocalizationService::DefaultFolder() {
    return "localization";
}

TableLocalizationService::TableLocalizationService(std::string folder, LanguagePersistence persistence,
                                                   const std::string& systemLocale)
    : folder_(std::move(folder)), persistence_(std::move(persistence)) {
    // A plain relative folder is looked up in the app's assets. Any other path gets its own source
    // rooted there, and folder_ is emptied so that TablePath does not repeat it.
    if (!FileSystem::IsPlainRelativePath(folder_)) {
        diskFolder_ = std::make_unique<FolderAssetSource>(folder_);
        folder_.clear();
    }
    // The stored choice comes first, then the system's language, then "en": a stored "fr" without
    // a table and the locale "de_DE.UTF-8" start in "de" if that table exists.
    std::string chosen;
    if (persistence_.load) {
        if (auto stored = persistence_.load(); stored && !stored->empty()) {
            if (HasTable(*stored))
                chosen = *stored;
            else
                Log::Warning("Localization: the stored language \"" + *stored +
                             "\" has no table; it is ignored");
        }
    }
    if (chosen.empty())
        if (auto system = LanguageFromLocale(systemLocale); system && HasTable(*system)) chosen = *system;
    // English is the phrases' own language: without its table every phrase stands as it is.
    if (chosen.empty()) chosen = kDefaultLanguage;
    // Only the player's own choice is stored, so a later change of the system's language
    // still applies to a player who never chose one.
    Load(chosen);
}

std::optional<std::string> TableLocalizationService::Translate(std::string_view phrase) const {
    auto it = table_.find(phrase);
    if (it == table_.end()) return std::nullopt;
    return it->second;
}

bool TableLocalizationService::SetLanguage(std::string_view language) {
    if (!HasTable(language)) {
        Log::Error("Localization: no table for the language \"" + std::string(language) +
                   "\"; the language stays " + language_);
        return false;
    }
    // Saved even if the language is already current: a "de" that came from the system becomes the
    // player's own choice when picked.
    if (persistence_.save) persistence_.save(std::string(language));
    if (language == language_) return true;
    Load(std::string(language));
    // Raised after Load, so a handler that calls Translate gets the new texts.
    LanguageChanged.Raise(language_);
    return true;
}

bool TableLocalizationService::HasTable(std::string_view language) const {
    // The code is checked first, so text such as "../x" never becomes part of a path.
    return IsLanguageCode(language) && Tables().Exists(TablePath(language));
}

std::string TableLocalizationService::TablePath(std::string_view language) const {
    // "localization" and "de" give "localization/de.json"; with an empty folder_ it is "de.json".
    return (folder_.empty() ? "" : folder_ + "/") + std::string(language) + ".json";
}

const AssetSource& TableLocalizationService::Tables() const {
    return diskFolder_ ? *diskFolder_ : AssetCache::Source();
}

void TableLocalizationService::Load(const std::string& language) {
    // Set before reading: if the file cannot be read, the language still changes and its table is
    // empty.
    language_ = language;
    table_.clear();
    const std::string path = TablePath(language);
    std::string problem;
    const std::string shown = (diskFolder_ ? diskFolder_->Location() : std::string("assets")) + "/" + path;
    const auto text = Tables().Read(path, &problem);
    if (!text) {
        // A missing English table is normal and not reported.
        if (language != kDefaultLanguage) Log::Error("Localization: cannot read " + shown + ": " + problem);
        return;
    }
    table_ = ReadTable(*text, shown);
}

TableLocalizationService::Table TableLocalizationService::ReadTable(const std::string& text,
                                                                    const std::string& source) {
    Table table;
    // Without exceptions: a syntax error or a number out of range gives a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error(source + ": not a JSON object of phrases; every phrase stays untranslated");
        return table;
    }
    for (const auto& [phrase, value] : json.items()) {
        if (!value.is_string()) {
            Log::Error(std::string(source).append(": \"").append(phrase).append("\" is not text; skipped"));
            continue;
        }
        // A blank entry is one the translator has not done yet.
        if (value.get_ref<const std::string&>().empty()) continue;
        table.emplace(phrase, value.get<std::string>());
    }
    return table;
}

}  // namespace Platform
