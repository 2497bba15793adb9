/*
 * Gives store tests a private folder on disk and ways to reach a store file without going through
 * the game. A TempFolder owns its directory from construction to destruction, and paths built from
 * it with operator/ can be passed to the file and query helpers. Query reports each outcome as
 * text, with failures in angle brackets, so a test can compare a single string in every case.
 */
#pragma once
// A scratch folder per test, and direct access to a store file for planting bad data and
// checking what the game left on disk.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace StoreTest {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running at the same time apart, and the counter
        // separates folders within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("sr-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a folder left by an earlier run that never cleaned up may
        // already have this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, because a filesystem_error
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Files whose name starts with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(path_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A raw connection, not the game's: the first column of the first row of `sql`.
inline std::string Query(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<open failed>";
    // Without SQLITE_OPEN_CREATE a missing file gives "<open failed>" instead of quietly becoming
    // a new, empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        result = "<prepare failed>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            // A single step is enough: it fetches the first row, or runs a statement such as
            // UPDATE to its end, which then gives "<no row>".
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                // SQL NULL comes back as a null pointer. The text belongs to the statement, so it
                // is copied into result before the finalize below.
                result = text ? text : "<null>";
            } else {
                result = rc == SQLITE_DONE ? "<no row>" : std::string("<") + sqlite3_errmsg(db) + ">";
            }
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare.
        sqlite3_finalize(stmt);
    }
    // SQLite usually hands out a connection even when opening fails, so the close stands outside
    // the success branch.
    sqlite3_close(db);
    return result;
}

}  // namespace StoreTest
