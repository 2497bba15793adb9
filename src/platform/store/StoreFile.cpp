#include "platform/store/StoreFile.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace Platform {
namespace {

constexpr const char* kMemory = ":memory:";

// Indexed by StoreFile::Sql. Values only ever reach these through bound parameters.
constexpr const char* kStatements[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT json FROM saves WHERE key = ?1",
    "INSERT OR REPLACE INTO saves(key, json) VALUES (?1, ?2)",
    "DELETE FROM saves WHERE key = ?1",
    "DELETE FROM saves",
    // Once per distinct value: reading the same bad value again keeps no second copy.
    // One statement over two literals, in parentheses so it does not read as a missing comma.
    ("INSERT INTO kept_aside(key, value, why, kept_at) SELECT key, value, ?2, ?3 FROM prefs WHERE key = ?1 "
     "AND NOT EXISTS (SELECT 1 FROM kept_aside k WHERE k.key = prefs.key AND k.value IS prefs.value)"),
};
static_assert(std::size(kStatements) == static_cast<size_t>(StoreFile::Sql::Count));

// What a failed statement is doing, for the error report.
constexpr const char* kVerbs[] = {
    "read preference",         "write preference",        "delete preference",
    "delete every preference", "read save value",         "write save value",
    "delete save value",       "delete every save value", "keep aside preference",
};

// The value column has no declared type on purpose: an integer stays an integer, a float a
// float, text text, so reads can tell what was written.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL) WITHOUT ROWID;"
    // Values the game could not read, copied here before anything may overwrite them.
    "CREATE TABLE IF NOT EXISTS kept_aside(key TEXT NOT NULL, value, why TEXT, kept_at TEXT);";

// What each table must look like for the statements above to mean what they say: a table
// named like ours without the key as its only primary key would append on every write and
// read back the first row forever. Each query counts the columns that are wrong or missing.
constexpr const char* kShapeChecks[] = {
    "SELECT (SELECT count(*) FROM pragma_table_info('prefs') WHERE pk > 0 AND name <> 'key') + "
    "(SELECT count(*) = 0 FROM pragma_table_info('prefs') WHERE pk = 1 AND name = 'key') + "
    "(SELECT count(*) = 0 FROM pragma_table_info('prefs') WHERE name = 'value')",
    "SELECT (SELECT count(*) FROM pragma_table_info('saves') WHERE pk > 0 AND name <> 'key') + "
    "(SELECT count(*) = 0 FROM pragma_table_info('saves') WHERE pk = 1 AND name = 'key') + "
    "(SELECT count(*) = 0 FROM pragma_table_info('saves') WHERE name = 'json')",
    // One statement over two literals, in parentheses so it does not read as a missing comma.
    ("SELECT (SELECT count(*) = 0 FROM pragma_table_info('kept_aside') WHERE name = 'key') + "
     "(SELECT count(*) = 0 FROM pragma_table_info('kept_aside') WHERE name = 'value')"),
};

// How rows are carried from one store into another. The backward read reaches the rows
// behind a damaged page that stopped the forward one.
struct TableCopy {
    const char* table;
    const char* read;
    const char* readBackward;  // null: forward only
    const char* write;
    const char* what;  // for the report
};
constexpr TableCopy kTableCopies[] = {
    {"prefs", "SELECT key, value FROM prefs", "SELECT key, value FROM prefs ORDER BY key DESC",
     "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", "preferences"},
    {"saves", "SELECT key, json FROM saves", "SELECT key, json FROM saves ORDER BY key DESC",
     "INSERT OR REPLACE INTO saves(key, json) VALUES (?1, ?2)", "save values"},
    {"kept_aside", "SELECT key, value, why, kept_at FROM kept_aside", nullptr,
     "INSERT INTO kept_aside(key, value, why, kept_at) VALUES (?1, ?2, ?3, ?4)", "values kept aside"},
};

// Writes that fail because the file cannot be written, though it may read perfectly well.
bool IsUnwritable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

bool IsWrite(StoreFile::Sql which) {
    using Sql = StoreFile::Sql;
    return which != Sql::PrefGet && which != Sql::SaveGet;
}

// How long a session held in memory waits after a failed save before a write tries again.
constexpr std::chrono::seconds kSaveRetryInterval{5};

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

// A statement without results; false (with `why`) when it failed.
bool Exec(sqlite3* db, const char* sql, std::string* why = nullptr) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK && why) *why = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

// The file as a URI, so it can be opened with options; the characters a URI gives meaning
// to are escaped.
std::string FileUri(const std::filesystem::path& file, const char* options) {
    std::string uri = "file:";
    for (const char ch : file.string()) {
        if (ch == '%' || ch == '?' || ch == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(ch));
            uri += buf;
        } else {
            uri += ch;
        }
    }
    return uri + options;
}

// Opens `file` for reading only and leaves it exactly as it is; null (with `why`) when it
// cannot be read at all. In a folder that cannot be written the journal's index cannot be
// made, so the last resort reads the main file as it stands; `complete` is then false when
// a journal with writes of its own lies beside it.
sqlite3* OpenForReading(const std::filesystem::path& file, std::string& why, bool* complete = nullptr) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        why = "there is no such file";
        return nullptr;
    }
    for (const char* options : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(FileUri(file, options).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            if (complete) {
                std::filesystem::path journal = file;
                journal += "-wal";
                const bool immutable = std::string_view(options) == "?immutable=1";
                *complete = !immutable || !std::filesystem::exists(journal, ec) ||
                            std::filesystem::file_size(journal, ec) == 0;
            }
            return db;
        }
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
    }
    return nullptr;
}

// What a copy of every row from one store into another achieved.
struct CopyReport {
    int kept = 0;                      // rows in the new store: an old row replaced by a newer one is no loss
    int lost = 0;                      // rows that were read but could not be written
    std::vector<std::string> damaged;  // tables whose reading broke off part-way
    std::vector<std::string> missing;  // tables that could not be read at all

    bool Complete() const { return lost == 0 && damaged.empty() && missing.empty(); }
    std::string Describe() const {
        std::string text = std::to_string(kept) + " rows kept, " + std::to_string(lost) + " lost";
        for (const auto& t : damaged)
            text += "; table '" + t + "' is damaged: rows on its bad pages are lost";
        for (const auto& t : missing) text += "; table '" + t + "' could not be read";
        return text;
    }
};

// Reads one table of `from` in one direction and writes each row into `to`. Returns false
// when the reading broke off. With `onlyFirst`, a key met again in this pass is skipped
// (read newest first, the first sight is the value to keep).
bool CopyRows(sqlite3* from, const char* read, sqlite3_stmt* write, bool onlyFirst, CopyReport& report,
              std::vector<std::string>& seen) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(from, read, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (onlyFirst) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string k = key ? key : "";
            if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
            seen.push_back(k);
        }
        for (int c = 0; c < columns; ++c) sqlite3_bind_value(write, c + 1, sqlite3_column_value(stmt, c));
        const int wrote = sqlite3_step(write);
        sqlite3_reset(write);
        sqlite3_clear_bindings(write);
        if (wrote != SQLITE_DONE) ++report.lost;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Every row of our tables that `from` still gives, into `to` (inside the caller's
// transaction), which starts out empty. A key met twice keeps its later row.
CopyReport CopyStore(sqlite3* from, sqlite3* to) {
    CopyReport report;
    for (const TableCopy& table : kTableCopies) {
        sqlite3_stmt* write = nullptr;
        if (sqlite3_prepare_v2(to, table.write, -1, &write, nullptr) != SQLITE_OK) {
            sqlite3_finalize(write);
            report.missing.push_back(table.table);
            continue;
        }
        std::vector<std::string> seen;
        sqlite3_stmt* probe = nullptr;
        const bool readable = sqlite3_prepare_v2(from, table.read, -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!readable) {
            // A store from before the table existed simply has none of its rows.
            if (std::string_view(table.table) != "kept_aside") report.missing.push_back(table.table);
        } else if (!CopyRows(from, table.read, write, false, report, seen)) {
            report.damaged.push_back(table.table);
            if (table.readBackward) CopyRows(from, table.readBackward, write, true, report, seen);
        }
        sqlite3_finalize(write);
        sqlite3_stmt* count = nullptr;
        const std::string counting = std::string("SELECT count(*) FROM ") + table.table;
        if (sqlite3_prepare_v2(to, counting.c_str(), -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            report.kept += sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    return report;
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
            // Read-only or missing permissions: the file may be perfectly good, so it is
            // played from a copy and left alone until it can be written.
            store->HoldInMemory(why);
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
    if (!CanSave() && !SaveHeldChanges()) return false;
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
    if (RunOnce(which, params, out, rc)) {
        if (IsWrite(which) && !CanSave() && IsSaveRetryDue()) SaveHeldChanges();
        return true;
    }
    std::string why = lastError_;
    if (IsUnreadable(rc)) {
        Recover(why);
        if (RunOnce(which, params, out, rc)) return true;
        why = lastError_;
    } else if (IsUnwritable(rc) && IsWrite(which) && IsPersistent()) {
        HoldInMemory(why);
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
    auto schemaFailed = [&](int code, const std::string& detail) {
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
    for (const char* shapeCheck : kShapeChecks) {
        std::string wrong;
        if ((rc = query(shapeCheck, &wrong)) != SQLITE_OK) return schemaFailed(rc, sqlite3_errmsg(db_));
        if (wrong != "0") return schemaFailed(SQLITE_NOTADB, "its tables have another shape than a store's");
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
        if (!path_.empty()) {
            // A copy held in memory went bad: start it over, the file itself is untouched.
            Log::Error("store: the copy of " + path_.string() + " in memory failed (" + why +
                       "); reading it again");
            HoldInMemory(why);
            return;
        }
        Log::Error("store: the store in memory failed (" + why + "); starting it over");
        const bool fallback = inMemoryFallback_;
        OpenFreshInMemory();
        inMemoryFallback_ = fallback;
        return;
    }
    const std::filesystem::path moved = MoveAside(path_, "corrupt");
    if (moved.empty()) {
        Log::Error("store: " + path_.string() + " could not be read (" + why +
                   ") nor moved aside; playing with what still reads, nothing will be kept this session");
        HoldInMemory(why);
        heldCopyOfFile_ = false;  // a partial copy must never replace the file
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
    if (!db_) return;

    std::string unreadable;
    sqlite3* old = OpenForReading(moved, unreadable);
    if (!old) {
        Log::Error("store: nothing of " + moved.string() + " could be carried over (" + unreadable + ")");
        return;
    }
    Exec(db_, "BEGIN IMMEDIATE");
    const CopyReport report = CopyStore(old, db_);
    std::string failed;
    const bool committed = Exec(db_, "COMMIT", &failed);
    sqlite3_close_v2(old);
    if (!committed) {
        Exec(db_, "ROLLBACK");
        Log::Error("store: could not carry the rows of " + moved.string() + " over (" + failed + ")");
        return;
    }
    Log::Error("store: carried what still reads of " + moved.string() +
               " into the new store: " + report.Describe());
}

void StoreFile::HoldInMemory(const std::string& why) {
    // The file's own connection can still read even when it cannot write.
    sqlite3* source = db_;
    for (auto& stmt : statements_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    db_ = nullptr;
    std::string unreadable;
    bool complete = true;
    if (!source) source = OpenForReading(path_, unreadable, &complete);

    OpenFreshInMemory();
    heldCopyOfFile_ = false;
    lastSaveAttempt_ = std::chrono::steady_clock::now();
    if (!source) {
        Log::Error(
            "store: could not open " + path_.string() + " (" + why + "; reading it: " + unreadable +
            "); playing with defaults, nothing will be kept this session unless it can be written later");
        return;
    }
    CopyReport report;
    if (db_) {
        Exec(db_, "BEGIN");
        report = CopyStore(source, db_);
        heldCopyOfFile_ = Exec(db_, "COMMIT") && report.Complete() && complete;
    }
    sqlite3_close_v2(source);
    Log::Error("store: could not write " + path_.string() + " (" + why + "); playing from what it holds (" +
               report.Describe() + ") and keeping this session's changes in memory until it can be written");
}

bool StoreFile::IsSaveRetryDue() const {
    return std::chrono::steady_clock::now() - lastSaveAttempt_ >= kSaveRetryInterval;
}

bool StoreFile::SaveHeldChanges() {
    if (CanSave() || !db_) return CanSave();
    lastSaveAttempt_ = std::chrono::steady_clock::now();
    std::error_code ec;
    // What this session never saw must not be replaced by what it played with instead.
    if (!heldCopyOfFile_ && std::filesystem::exists(path_, ec)) return false;

    std::unique_ptr<StoreFile> disk(new StoreFile());
    disk->path_ = path_;
    std::string why;
    if (disk->TryOpen(path_.string(), why) != OpenResult::Ok) return false;
    // One transaction: the file holds either what it held or all of this session, never a mix.
    bool ok = Exec(disk->db_, "BEGIN IMMEDIATE", &why) &&
              Exec(disk->db_, "DELETE FROM prefs; DELETE FROM saves; DELETE FROM kept_aside", &why);
    if (ok) {
        const CopyReport report = CopyStore(db_, disk->db_);
        if (!report.Complete()) {
            ok = false;
            why = report.Describe();
        }
    }
    if (ok) ok = Exec(disk->db_, "COMMIT", &why);
    if (!ok) {
        Exec(disk->db_, "ROLLBACK");
        Log::Warning("store: " + path_.string() + " still cannot be written (" + why + ")");
        return false;
    }
    std::swap(db_, disk->db_);
    std::swap(statements_, disk->statements_);
    inMemoryFallback_ = false;
    heldCopyOfFile_ = false;
    Log::Warning("store: " + path_.string() + " can be written again; this session's changes are saved");
    return true;
}

}  // namespace Platform
