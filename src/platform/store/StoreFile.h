#pragma once
// The one database file behind the preference store and the save store.
//
// Every write is its own transaction, committed before the setter returns, in a WAL journal
// with synchronous=NORMAL: a killed process loses nothing it was told was written, and a
// power cut can lose only the last moments, never the file. A file that is not a readable
// store (damaged pages, or tables of another shape) is moved aside as
// "<file>.corrupt-<YYYYmmdd-HHMMSS>" (never deleted), every row that still reads is carried
// into a new store, and how many were kept and lost is reported.
//
// A store that can be read but not written (read-only folder, full disk) is played from a
// copy in memory: this session's changes are kept there and written back to the file at the
// next save (Commit, or a write some seconds after the last try). CanSave() tells the game
// so that it can warn the player.
//
// The game reaches "the" store through Current(); the app installs the file it opened,
// tests install an in-memory or temp-folder store (ScopedStore).
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class PrefStore;
class SaveStore;

class StoreFile {
public:
    static constexpr const char* kFileName = "store.db";

    // Opens (or creates) the store at `file`, moving an unreadable one aside. Never fails:
    // when the file cannot be used at all, the store lives in memory for this session.
    static std::unique_ptr<StoreFile> Open(const std::filesystem::path& file);
    // kFileName in `folder`. With `fresh`, an existing store is first moved aside as
    // "<file>.old-<YYYYmmdd-HHMMSS>" so the game starts empty and the old data is kept.
    static std::unique_ptr<StoreFile> OpenInFolder(const std::filesystem::path& folder, bool fresh = false);
    // A store that keeps nothing after it is closed.
    static std::unique_ptr<StoreFile> OpenInMemory();

    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // The process-wide store. Without one installed, an in-memory store is made (with a
    // warning), so a forgotten Install costs persistence, never a crash.
    static StoreFile& Current();
    static bool HasCurrent();
    // Makes `store` the current one and hands back the previous (null clears it).
    static std::unique_ptr<StoreFile> Install(std::unique_ptr<StoreFile> store);

    PrefStore& Prefs() { return *prefs_; }
    SaveStore& Saves() { return *saves_; }

    // Going to the background: every write is already committed; this also checkpoints the
    // journal into the file, so not even a power cut can take the last writes.
    bool Commit();

    // Empty for an in-memory store.
    const std::filesystem::path& Path() const { return path_; }
    bool IsPersistent() const { return !path_.empty() && !inMemoryFallback_; }
    // False while a store file's changes are only held in memory because the file cannot
    // be written. A store meant to live in memory can always save.
    bool CanSave() const { return path_.empty() || !inMemoryFallback_; }

    // Moves `file` (and its journal files) aside as "<file>.<tag>-<YYYYmmdd-HHMMSS>";
    // returns the new path, or empty when it could not be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view tag);

    // --- for the stores ----------------------------------------------------------------
    enum class Sql : int {
        PrefGet,
        PrefSet,
        PrefDelete,
        PrefDeleteAll,
        SaveGet,
        SaveSet,
        SaveDelete,
        SaveDeleteAll,
        PrefKeepAside,
        Count
    };
    // A bound parameter; text is only borrowed for the call.
    struct Param {
        enum class Kind { Int, Real, Text } kind;
        int64_t i = 0;
        double r = 0;
        std::string_view text;
        static Param Int(int64_t v) { return {Kind::Int, v, 0, {}}; }
        static Param Real(double v) { return {Kind::Real, 0, v, {}}; }
        static Param Text(std::string_view v) { return {Kind::Text, 0, 0, v}; }
    };
    // The first column of the first row of a query.
    struct Cell {
        enum class Kind { Missing, Int, Real, Text, Other } kind = Kind::Missing;
        int64_t i = 0;
        double r = 0;
        std::string text;  // filled only for text
    };
    // Runs one prepared statement with `params`; `out` (when given) gets the first column of
    // the first row. False when the store failed (reported with `key`). A store found
    // corrupt mid-session is moved aside and the statement runs once more on a fresh one.
    bool Run(Sql which, std::span<const Param> params, Cell* out, std::string_view key);

private:
    enum class OpenResult { Ok, Unreadable, Failed };

    StoreFile();
    OpenResult TryOpen(const std::string& target, std::string& why);
    void Close();
    void OpenFreshInMemory();
    // After the file turned out to be unreadable: move it aside, start over, and carry over
    // every row of the moved file that still reads.
    void Recover(const std::string& why);
    // After the file turned out not to be writable: go on with a copy of it in memory.
    void HoldInMemory(const std::string& why);
    // Writes the copy held in memory back to the file; true once the file holds it.
    bool SaveHeldChanges();
    bool IsSaveRetryDue() const;
    bool RunOnce(Sql which, std::span<const Param> params, Cell* out, int& rc);

    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, static_cast<size_t>(Sql::Count)> statements_{};
    std::filesystem::path path_;
    bool inMemoryFallback_ = false;
    // The memory copy started as a complete copy of the file, so it may replace the file.
    bool heldCopyOfFile_ = false;
    std::chrono::steady_clock::time_point lastSaveAttempt_{};
    std::string lastError_;  // why the last statement failed
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<SaveStore> saves_;
};

}  // namespace Platform
