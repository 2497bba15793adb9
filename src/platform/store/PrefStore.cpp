/*
 * Turns typed reads and writes of preferences into prepared statements run by the owning
 * StoreFile, which binds the key as a parameter and also receives it for its error reports. The
 * typed getters fetch one Cell and check its kind before converting, because the column keeps the
 * kind that was written. To a caller, a failed read looks the same as a missing key. The object
 * holds only a reference to its StoreFile, so it must not be used after that store is gone.
 */
#include "platform/store/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/store/StoreFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Platform {
namespace {

using Sql = StoreFile::Sql;
using Param = StoreFile::Param;
using Cell = StoreFile::Cell;

const char* KindName(Cell::Kind kind) {
    switch (kind) {
        case Cell::Kind::Int:
            return "an integer";
        case Cell::Kind::Real:
            return "a float";
        case Cell::Kind::Text:
            return "text";
        default:
            return "something else";
    }
}

void ReportKind(std::string_view key, const Cell& cell, const char* wanted) {
    Log::Error("preference '" + std::string(key) + "' holds " + KindName(cell.kind) + ", not " + wanted +
               "; using the default");
}

}  // namespace

// The reference belongs to the store that is current now, so fetch it again after
// StoreFile::Install.
PrefStore& PrefStore::Current() {
    return StoreFile::Current().Prefs();
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    if (!file_.Run(Sql::PrefGet, params, &cell, key) || cell.kind == Cell::Kind::Missing) return defaultValue;
    if (cell.kind != Cell::Kind::Int) {
        ReportKind(key, cell, "an integer");
        return defaultValue;
    }
    // The file holds 64-bit integers: a stored 3000000000 passes the kind check but would not fit
    // the int returned below.
    if (cell.i < std::numeric_limits<int32_t>::min() || cell.i > std::numeric_limits<int32_t>::max()) {
        Log::Error("preference '" + std::string(key) + "' holds " + std::to_string(cell.i) +
                   ", too large for an integer; using the default");
        return defaultValue;
    }
    return static_cast<int>(cell.i);
}

bool PrefStore::SetInt(std::string_view key, int value) {
    const Param params[] = {Param::Text(key), Param::Int(value)};
    return file_.Run(Sql::PrefSet, params, nullptr, key);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    if (!file_.Run(Sql::PrefGet, params, &cell, key) || cell.kind == Cell::Kind::Missing) return defaultValue;
    // Integers are refused too: after SetInt(key, 3), GetFloat(key, 1.0f) reports the mismatch and
    // returns 1.0f, not 3.0f.
    if (cell.kind != Cell::Kind::Real) {
        ReportKind(key, cell, "a float");
        return defaultValue;
    }
    return static_cast<float>(cell.r);
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("preference '" + std::string(key) + "': refusing to store NaN; the old value stays");
        return false;
    }
    const Param params[] = {Param::Text(key), Param::Real(value)};
    return file_.Run(Sql::PrefSet, params, nullptr, key);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    if (!file_.Run(Sql::PrefGet, params, &cell, key) || cell.kind == Cell::Kind::Missing)
        return std::string(defaultValue);
    if (cell.kind != Cell::Kind::Text) {
        ReportKind(key, cell, "text");
        return std::string(defaultValue);
    }
    // A member of a local is not moved implicitly on return; without the move the text would be
    // copied.
    return std::move(cell.text);
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    const Param params[] = {Param::Text(key), Param::Text(value)};
    return file_.Run(Sql::PrefSet, params, nullptr, key);
}

std::optional<double> PrefStore::GetNumber(std::string_view key) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    if (!file_.Run(Sql::PrefGet, params, &cell, key)) return std::nullopt;
    switch (cell.kind) {
        case Cell::Kind::Int:
            return static_cast<double>(cell.i);
        case Cell::Kind::Real:
            return cell.r;
        case Cell::Kind::Text: {
            double value = 0;
            const char* end = cell.text.data() + cell.text.size();
            const auto [rest, error] = std::from_chars(cell.text.data(), end, value);
            // The whole text must be used up: "12.5" gives 12.5, but "12abc" stops at the 'a' and
            // " 12" fails on the space, so both give nothing.
            if (error != std::errc() || rest != end || cell.text.empty()) return std::nullopt;
            return value;
        }
        default:
            return std::nullopt;
    }
}

// True means the statement ran, not that a row was added: a missing key, or a value already kept
// aside for this key, inserts nothing and still succeeds.
bool PrefStore::KeepAside(std::string_view key, std::string_view why) {
    const std::string when = SystemClock().Now().ToText();
    const Param params[] = {Param::Text(key), Param::Text(why), Param::Text(when)};
    return file_.Run(Sql::PrefKeepAside, params, nullptr, key);
}

// A failed read also gives false, so false alone does not prove that the key is absent.
bool PrefStore::HasKey(std::string_view key) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    return file_.Run(Sql::PrefGet, params, &cell, key) && cell.kind != Cell::Kind::Missing;
}

bool PrefStore::DeleteKey(std::string_view key) {
    const Param params[] = {Param::Text(key)};
    return file_.Run(Sql::PrefDelete, params, nullptr, key);
}

bool PrefStore::DeleteAll() {
    // The statement takes no parameters; "*" only stands in for a key in the error report.
    return file_.Run(Sql::PrefDeleteAll, {}, nullptr, "*");
}

bool PrefStore::SetDate(std::string_view key, const DateTime& value) {
    return SetString(key, value.ToText());
}

// Reads the cell directly because GetString would return its default for a missing key, which
// could not be told from stored text.
std::optional<DateTime> PrefStore::GetDate(std::string_view key) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    if (!file_.Run(Sql::PrefGet, params, &cell, key) || cell.kind == Cell::Kind::Missing) return std::nullopt;
    if (cell.kind != Cell::Kind::Text) {
        ReportKind(key, cell, "a date text");
        return std::nullopt;
    }
    auto date = DateTime::Parse(cell.text);
    if (!date)
        Log::Error("preference '" + std::string(key) + "' holds '" + cell.text +
                   "', not a date (YYYY-MM-DD HH:MM:SS); treating it as missing");
    return date;
}

DateTime PrefStore::GetDate(std::string_view key, const DateTime& defaultValue) const {
    return GetDate(key).value_or(defaultValue);
}

// The setters have already written; this asks for a checkpoint of the journal into the main file.
// When the session is held in memory, it first tries to save it to disk, and returns false if that
// fails.
bool PrefStore::Commit() {
    return file_.Commit();
}

}  // namespace Platform
