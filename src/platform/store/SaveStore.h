#pragma once
// Structured save values by key, each kept as JSON text in the store file. Every save has
// committed its write when it returns.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

using Json = nlohmann::json;
class StoreFile;

class SaveStore {
public:
    // The save values of the current store file (StoreFile::Current()).
    static SaveStore& Current();

    bool SaveJson(std::string_view key, const Json& value);
    // Nothing when the key is missing or its text is not JSON (reported).
    std::optional<Json> LoadJson(std::string_view key) const;
    bool Exists(std::string_view key) const;
    bool Delete(std::string_view key);
    bool DeleteAll();

    // Any value the JSON library can convert.
    template <class T>
    bool Save(std::string_view key, const T& value) {
        return SaveJson(key, Json(value));
    }
    // False, with `out` unchanged, when the key is missing or holds another type (reported).
    template <class T>
    bool TryLoad(std::string_view key, T& out) const {
        auto json = LoadJson(key);
        if (!json) return false;
        try {
            T value = json->template get<T>();
            out = std::move(value);
            return true;
        } catch (const Json::exception& e) {
            ReportType(key, e.what());
            return false;
        }
    }
    template <class T>
    T Load(std::string_view key, T defaultValue) const {
        TryLoad(key, defaultValue);
        return defaultValue;
    }

private:
    friend class StoreFile;
    explicit SaveStore(StoreFile& file) : file_(file) {}
    static void ReportType(std::string_view key, const char* what);

    StoreFile& file_;
};

}  // namespace Platform
