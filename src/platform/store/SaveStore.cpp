/*
 * Stores each save value as compact JSON text under its key, through statements run by the owning
 * StoreFile. The header's Save and TryLoad templates go through SaveJson and LoadJson, so a load
 * can fail at the read, the parse or the final conversion to the caller's type.
 */
#include "platform/store/SaveStore.h"

#include "platform/core/Log.h"
#include "platform/store/StoreFile.h"

namespace Platform {
namespace {
using Sql = StoreFile::Sql;
using Param = StoreFile::Param;
using Cell = StoreFile::Cell;
}  // namespace

SaveStore& SaveStore::Current() {
    return StoreFile::Current().Saves();
}

bool SaveStore::SaveJson(std::string_view key, const Json& value) {
    // A name with broken UTF-8 must not throw on the way out; the bad bytes are replaced.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    const Param params[] = {Param::Text(key), Param::Text(text)};
    return file_.Run(Sql::SaveSet, params, nullptr, key);
}

std::optional<Json> SaveStore::LoadJson(std::string_view key) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    if (!file_.Run(Sql::SaveGet, params, &cell, key) || cell.kind == Cell::Kind::Missing) return std::nullopt;
    if (cell.kind != Cell::Kind::Text) {
        Log::Error("save value '" + std::string(key) + "' is not text; treating it as missing");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value for
    // the check below.
    Json json = Json::parse(cell.text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("save value '" + std::string(key) + "' is not valid JSON; treating it as missing");
        return std::nullopt;
    }
    return json;
}

// Looks for the row without parsing it: a key with broken JSON exists here although LoadJson
// returns nothing.
bool SaveStore::Exists(std::string_view key) const {
    const Param params[] = {Param::Text(key)};
    Cell cell;
    return file_.Run(Sql::SaveGet, params, &cell, key) && cell.kind != Cell::Kind::Missing;
}

bool SaveStore::Delete(std::string_view key) {
    const Param params[] = {Param::Text(key)};
    return file_.Run(Sql::SaveDelete, params, nullptr, key);
}

bool SaveStore::DeleteAll() {
    return file_.Run(Sql::SaveDeleteAll, {}, nullptr, "*");
}

// Called when TryLoad's conversion throws; the current value survives because TryLoad converts
// into a temporary before assigning.
void SaveStore::ReportType(std::string_view key, const char* what) {
    Log::Error("save value '" + std::string(key) + "' does not fit the field (" + what +
               "); keeping the current value");
}

}  // namespace Platform
