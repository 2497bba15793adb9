#pragma once
// Small persistent values by key: 32-bit integers, floats and text. Every setter has
// committed its write when it returns; nothing is cached, every getter reads the file.
//
// A key holds one kind of value at a time; reading it as another kind (an integer as a
// float, say) is reported and yields the caller's default, like a missing key. Values that
// matter too much for that (progress, money) are read with GetNumber, which takes a number
// of any kind, and a value the game cannot use is kept aside before it may be overwritten.
#include "platform/core/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class StoreFile;

class PrefStore {
public:
    // The preferences of the current store file (StoreFile::Current()).
    static PrefStore& Current();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // A NaN is refused (reported): it would read back as a missing key.
    bool SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool SetString(std::string_view key, std::string_view value);

    // The stored number whatever its kind: an integer, a float or text that is exactly a
    // number. Nothing when the key is missing or holds something else (not reported: the
    // caller knows what the value is for).
    std::optional<double> GetNumber(std::string_view key) const;
    // Copies the key's current value, with `why`, into the store's kept-aside table (once
    // per distinct value), so that the game may overwrite a value it could not use.
    bool KeepAside(std::string_view key, std::string_view why);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    // Every preference; the save values stay.
    bool DeleteAll();

    // Dates as local "YYYY-MM-DD HH:MM:SS" text: the same form on every device language.
    bool SetDate(std::string_view key, const DateTime& value);
    // Nothing when the key is missing or its text is not such a date (reported).
    std::optional<DateTime> GetDate(std::string_view key) const;
    DateTime GetDate(std::string_view key, const DateTime& defaultValue) const;

    // Before going to the background.
    bool Commit();

private:
    friend class StoreFile;
    explicit PrefStore(StoreFile& file) : file_(file) {}

    StoreFile& file_;
};

}  // namespace Platform
