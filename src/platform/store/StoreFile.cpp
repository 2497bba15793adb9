#include "platform/store/StoreFile.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SaveStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

namespace Platform {
namespace {

constexpr const char* kMemory = ":memory:";

// Indexed by StoreFile::Sql. Values only ever reach these through bound parameters.
constexpr const char* kStatements[] = {
    "SELECT value FROM prefs WHERE key = ?1", "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)",
    "DELETE FROM prefs WHERE key = ?1",       "DELETE FROM prefs",
    "SELECT json FROM saves WHERE key = ?1",  "INSERT OR REPLACE INTO saves(key, json) VALUES (?1, ?2)",
    "DELETE FROM saves WHERE key = ?1",       "DELETE FROM saves",
};
static_assert(std::size(kStatements) == static_cast<size_t>(StoreFile::Sql::Count));

// What a failed statement is doing, for the error report.
constexpr const char* kVerbs[] = {
    "read preference", "write preference", "delete preference", "delete every preference",
    "read save value", "write save value", "delete save value", "delete every save value",
};

// The value column has no declared type on purpose: an integer stays an integer, a float a
// float, text text, so reads can tell what was written.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL) WITHOUT ROWID;";

// Not a database, or a damaged one: the file itself is the problem and has to go.
bool IsUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Stamp() {
    const DateTime now = SystemClock().Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path p = file;
    p += std::string(suffix);
    return p;
}

std::unique_ptr<StoreFile>& CurrentSlot() {
    static std::unique_ptr<StoreFile> current;
    return current;
}

}  // namespace

StoreFile::StoreFile()
    : prefs_(std::unique_ptr<PrefStore>(new PrefStore(*this))),
      saves_(std::unique_ptr<SaveStore>(new SaveStore(*this))) {}

StoreFile::~StoreFile() {
    Close();
}

std::unique_ptr<StoreFile> StoreFile::Open(const std::filesystem::path& file) {
    std::unique_ptr<StoreFile> store(new StoreFile());
    store->path_ = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    std::string why;
    switch (store->TryOpen(file.string(), why)) {
        case OpenResult::Ok:
            break;
        case OpenResult::Unreadable:
            store->Recover(why);
            break;
        case OpenResult::Failed:
            // Locked, read-only or missing permissions: the file may be perfectly good, so
            // it is left alone and this session keeps its changes in memory.
            Log::Error("store: could not open " + file.string() + " (" + why +
                       "); playing with defaults, nothing will be kept this session");
            store->OpenFreshInMemory();
            break;
    }
    return store;
}

std::unique_ptr<StoreFile> StoreFile::OpenInFolder(const std::filesystem::path& folder, bool fresh) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code ec;
    if (fresh && std::filesystem::exists(file, ec)) {
        const std::filesystem::path moved = MoveAside(file, "old");
        if (moved.empty()) {
            Log::Error("store: --fresh could not move " + file.string() +
                       " aside; starting from defaults in memory so it stays untouched");
            std::unique_ptr<StoreFile> store(new StoreFile());
            store->path_ = file;
            store->OpenFreshInMemory();
            return store;
        }
        Log::Warning("store: starting fresh; the previous store was kept as " + moved.string());
    }
    return Open(file);
}

std::unique_ptr<StoreFile> StoreFile::OpenInMemory() {
    std::unique_ptr<StoreFile> store(new StoreFile());
    store->OpenFreshInMemory();
    store->inMemoryFallback_ = false;
    return store;
}

StoreFile& StoreFile::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        Log::Warning("store: no store was opened; preferences and saves are kept in memory only");
        slot = OpenInMemory();
    }
    return *slot;
}

bool StoreFile::HasCurrent() {
    return CurrentSlot() != nullptr;
}

std::unique_ptr<StoreFile> StoreFile::Install(std::unique_ptr<StoreFile> store) {
    auto previous = std::move(CurrentSlot());
    CurrentSlot() = std::move(store);
    return previous;
}

bool StoreFile::Commit() {
    if (!db_) return false;
    // Passive: never waits on anyone; what it cannot copy now goes at the next checkpoint.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Warning("store: checkpoint of " + path_.string() +
                     " failed: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    return true;
}

std::filesystem::path StoreFile::MoveAside(const std::filesystem::path& file, std::string_view tag) {
    std::error_code ec;
    const std::string base = file.string() + "." + std::string(tag) + "-" + Stamp();
    std::filesystem::path target = base;
    // Two moves in one second must not overwrite the first one.
    for (int n = 2;
         std::filesystem::exists(target, ec) || std::filesystem::exists(WithSuffix(target, "-wal"), ec); ++n)
        target = base + "-" + std::to_string(n);

    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::Error("store: could not move " + file.string() + " to " + target.string() + ": " + ec.message());
        return {};
    }
    // The journal holds committed writes that belong to the moved file; it goes with it
    // (under the name the database library looks for), so the moved copy opens complete.
    for (const char* journal : {"-wal", "-shm"}) {
        const auto from = WithSuffix(file, journal);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(target, journal), ec);
        if (ec) {
            // Left in place it would be replayed into the new, empty store.
            Log::Error("store: could not move " + from.string() + " (" + ec.message() + "); removing it");
            std::filesystem::remove(from, ec);
        }
    }
    return target;
}

bool StoreFile::Run(Sql which, std::span<const Param> params, Cell* out, std::string_view key) {
    int rc = SQLITE_OK;
    if (RunOnce(which, params, out, rc)) return true;
    std::string why = lastError_;
    if (IsUnreadable(rc)) {
        Recover(why);
        if (RunOnce(which, params, out, rc)) return true;
        why = lastError_;
    }
    Log::Error("store: could not " + std::string(kVerbs[static_cast<int>(which)]) + " '" + std::string(key) +
               "': " + why);
    return false;
}

bool StoreFile::RunOnce(Sql which, std::span<const Param> params, Cell* out, int& rc) {
    if (out) *out = Cell{};
    sqlite3_stmt* stmt = db_ ? statements_[static_cast<size_t>(which)] : nullptr;
    if (!stmt) {
        rc = SQLITE_MISUSE;
        lastError_ = "the store is not open";
        return false;
    }
    int index = 1;
    for (const Param& p : params) {
        switch (p.kind) {
            case Param::Kind::Int:
                sqlite3_bind_int64(stmt, index, p.i);
                break;
            case Param::Kind::Real:
                sqlite3_bind_double(stmt, index, p.r);
                break;
            case Param::Kind::Text:
                sqlite3_bind_text64(stmt, index, p.text.data(), p.text.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
        ++index;
    }
    rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (rc == SQLITE_ROW && out) {
        switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER:
                out->kind = Cell::Kind::Int;
                out->i = sqlite3_column_int64(stmt, 0);
                break;
            case SQLITE_FLOAT:
                out->kind = Cell::Kind::Real;
                out->r = sqlite3_column_double(stmt, 0);
                break;
            case SQLITE_TEXT: {
                out->kind = Cell::Kind::Text;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                out->text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
                break;
            }
            case SQLITE_NULL:
                break;
            default:
                out->kind = Cell::Kind::Other;
                break;
        }
    }
    if (!ok) lastError_ = sqlite3_errmsg(db_);
    // Reset at once: a statement left on a row would hold its read open and block checkpoints;
    // the borrowed text bindings are dropped with it.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

StoreFile::OpenResult StoreFile::TryOpen(const std::string& target, std::string& why) {
    Close();
    const bool memory = target == kMemory;
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& detail) {
        why = detail;
        Close();
        return IsUnreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game (a second window) may hold a write for a moment.
    sqlite3_busy_timeout(db_, 2000);

    // A single-row pragma or statement; the first column of its first row in `result`.
    auto query = [&](const char* sql, std::string* result) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            if (code == SQLITE_ROW && result) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                *result = text ? text : "";
            }
            if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return code;
    };

    // Checked before anything is written, so a file that turns out not to be ours is moved
    // aside exactly as it was found.
    std::string check;
    if ((rc = query("PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (check != "ok") {
        for (char& ch : check)
            if (ch == '\n') ch = ' ';
        return fail(SQLITE_CORRUPT, "integrity check: " + check);
    }

    // Tables and statements in one transaction: a database of some other shape where ours
    // should be is as unreadable as garbage, and rolling back leaves it untouched.
    if ((rc = query("BEGIN IMMEDIATE", nullptr)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    auto schemaFailed = [&](int code, std::string detail) {
        query("ROLLBACK", nullptr);
        return fail((code & 0xff) == SQLITE_ERROR ? SQLITE_NOTADB : code, detail);
    };
    char* error = nullptr;
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string detail = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return schemaFailed(rc, detail);
    }
    for (size_t i = 0; i < statements_.size(); ++i) {
        rc = sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
        if (rc != SQLITE_OK) return schemaFailed(rc, sqlite3_errmsg(db_));
    }
    if ((rc = query("COMMIT", nullptr)) != SQLITE_OK) return schemaFailed(rc, sqlite3_errmsg(db_));

    std::string mode;
    if ((rc = query("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (!memory && mode != "wal")
        Log::Warning("store: " + target + " runs without a write-ahead journal (mode '" + mode + "')");
    if ((rc = query("PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    return OpenResult::Ok;
}

void StoreFile::Close() {
    for (auto& stmt : statements_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void StoreFile::OpenFreshInMemory() {
    std::string why;
    if (TryOpen(kMemory, why) != OpenResult::Ok)
        Log::Error("store: could not even open a store in memory (" + why + "); nothing will be kept");
    inMemoryFallback_ = true;
}

void StoreFile::Recover(const std::string& why) {
    Close();
    if (!IsPersistent()) {
        Log::Error("store: the store in memory failed (" + why + "); starting it over");
        const bool fallback = inMemoryFallback_;
        OpenFreshInMemory();
        inMemoryFallback_ = fallback;
        return;
    }
    const std::filesystem::path moved = MoveAside(path_, "corrupt");
    if (moved.empty()) {
        Log::Error("store: " + path_.string() + " could not be read (" + why +
                   ") nor moved aside; playing with defaults, nothing will be kept this session");
        OpenFreshInMemory();
        return;
    }
    Log::Error("store: " + path_.string() + " could not be read (" + why + "); moved it to " +
               moved.string() + " and started from defaults");
    std::string again;
    if (TryOpen(path_.string(), again) != OpenResult::Ok) {
        Log::Error("store: could not create a new store at " + path_.string() + " (" + again +
                   "); nothing will be kept this session");
        OpenFreshInMemory();
    }
}

}  // namespace Platform
