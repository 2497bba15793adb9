/*
 * Checks the life of the store file: opening, moving a bad or unwanted file aside, falling back to
 * memory, committing, and choosing the current store and the data folder. Tests prepare a path by
 * raw bytes, raw SQL or a child process, open it through StoreFile, then look at the folder and at
 * the file with a separate connection. A store must be closed or committed before its main file is
 * examined alone, since recent writes may still be only in the journal.
 */
#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/ScopedStore.h"
#include "platform/store/StoreFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <random>

using Platform::Log;
using Platform::PrefStore;
using Platform::StoreFile;

namespace {

class StoreFileTest : public ::testing::Test {
protected:
    StoreFileTest() {
        Log::ClearErrors();
        Log::SetQuiet(true);
    }
    ~StoreFileTest() override { Log::SetQuiet(false); }

    static bool ErrorMentions(const std::string& a, const std::string& b) {
        for (const auto& e : Log::Errors())
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path StorePath() const { return folder_ / StoreFile::kFileName; }

    StoreTest::TempFolder folder_;
};

// "<prefix>YYYYmmdd-HHMMSS" exactly (not its journal files).
bool IsStamped(const std::filesystem::path& path, const std::string& prefix) {
    const std::string name = path.filename().string();
    // Searching back from position 0 can match only at the start, so this is a prefix test. The 15
    // are eight date digits, a dash and six time digits; a "-wal" at the end makes the name too
    // long.
    if (name.rfind(prefix, 0) != 0 || name.size() != prefix.size() + 15) return false;
    for (size_t i = 0; i < 15; ++i) {
        const char c = name[prefix.size() + i];
        if (i == 8 ? c != '-' : (c < '0' || c > '9')) return false;
    }
    return true;
}

std::string RandomBytes(size_t n) {
    // The seed is fixed, so each run damages a file with the same bytes.
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>(rng() & 0xff);
    return bytes;
}

// A well-formed store whose table pages are then overwritten: the header still says
// "database", the content does not.
void MakeDamagedStore(const std::filesystem::path& path) {
    {
        auto file = StoreFile::Open(path);
        for (int i = 0; i < 500; ++i)
            file->Prefs().SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    // The block above has closed the store, so its pages are in the main file by now. The size
    // check makes sure there are pages behind the first to damage.
    std::string bytes = StoreTest::ReadFile(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // The first 4096 bytes stay, since they hold SQLite's header and the root of its table list.
    // Everything behind them is replaced at equal length.
    const std::string junk = RandomBytes(bytes.size() - 4096);
    bytes.replace(4096, junk.size(), junk);
    StoreTest::WriteFile(path, bytes);
}

TEST_F(StoreFileTest, AFileThatIsNotAReadableStoreIsMovedAsideAndDefaultsAreServed) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"random bytes", [](const std::filesystem::path& p) { StoreTest::WriteFile(p, RandomBytes(8192)); }},
        {"damaged pages", MakeDamagedStore},
        {"another program's database",
         [](const std::filesystem::path& p) {
             // A sound SQLite file with a prefs table of other columns: nothing is damaged, yet
             // the game's queries do not fit it.
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTest::TempFolder folder;
        const auto path = folder / StoreFile::kFileName;
        c.make(path);
        // Taken before the store is opened, to prove later that the move changed no byte.
        const std::string original = StoreTest::ReadFile(path);
        Log::ClearErrors();

        {
            auto file = StoreFile::Open(path);
            EXPECT_TRUE(file->IsPersistent());
            EXPECT_EQ(file->Prefs().GetInt("Level", 1), 1);
            EXPECT_FALSE(file->Saves().Exists("UpgradeSaveDataupgradeSaveDataItems"));
            EXPECT_TRUE(file->Prefs().SetInt("Level", 3));
        }
        EXPECT_TRUE(ErrorMentions("could not be read", ".corrupt-"));

        std::vector<std::filesystem::path> moved;
        for (const auto& p : folder.FilesStartingWith("store.db.corrupt-"))
            if (IsStamped(p, "store.db.corrupt-")) moved.push_back(p);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(StoreTest::ReadFile(moved[0]), original) << "the bad file is kept as it was";

        // The new store is a real, clean file: what was written after the move is still there.
        EXPECT_EQ(StoreTest::Query(path, "PRAGMA integrity_check"), "ok");
        // The temporary store closes at the end of this statement; it must find the 3 written
        // after the move, not the default 1.
        EXPECT_EQ(StoreFile::Open(path)->Prefs().GetInt("Level", 1), 3);
    }
}

TEST_F(StoreFileTest, AFileThatCannotBeOpenedIsLeftAloneAndTheSessionRunsInMemory) {
    // A regular file stands where a folder is needed, so opening fails for every user, even root,
    // whom file permissions would not stop.
    const auto blocker = folder_ / "not-a-folder";
    StoreTest::WriteFile(blocker, "player data");
    auto file = StoreFile::Open(blocker / StoreFile::kFileName);

    EXPECT_FALSE(file->IsPersistent());
    EXPECT_TRUE(ErrorMentions("could not open", "nothing will be kept"));
    // Writes still succeed in memory, so the game can go on with its values for this session.
    EXPECT_TRUE(file->Prefs().SetInt("Level", 2));
    EXPECT_EQ(file->Prefs().GetInt("Level"), 2);
    EXPECT_EQ(StoreTest::ReadFile(blocker), "player data");
    EXPECT_TRUE(folder_.FilesStartingWith("not-a-folder.").empty());
}

TEST_F(StoreFileTest, FreshStartKeepsTheOldStoreWithItsUncheckpointedWrites) {
    // A previous session that was killed: its last writes are still only in the journal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto file = StoreFile::OpenInFolder(folder_.Path());
        file->Prefs().SetInt("Level", 7);
        // Leaves without running the destructor of file, so the store is not closed and its
        // journal stays behind, as after a kill.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(std::filesystem::exists(folder_ / "store.db-wal"));

    auto file = StoreFile::OpenInFolder(folder_.Path(), /*fresh=*/true);
    EXPECT_EQ(file->Prefs().GetInt("Level", 1), 1);
    EXPECT_FALSE(file->Prefs().HasKey("Level"));
    EXPECT_TRUE(Log::Errors().empty()) << "a fresh start asked for is no error";

    std::vector<std::filesystem::path> old;
    for (const auto& p : folder_.FilesStartingWith("store.db.old-"))
        if (IsStamped(p, "store.db.old-")) old.push_back(p);
    // The three are the store and its -wal and -shm companions.
    EXPECT_EQ(folder_.FilesStartingWith("store.db.old-").size(), 3u) << "the journal files go with it";
    ASSERT_EQ(old.size(), 1u);
    // SQLite looks for a journal under the database's own name plus "-wal". Finding the 7
    // therefore shows that both were renamed alike.
    EXPECT_EQ(StoreTest::Query(old[0], "SELECT value FROM prefs WHERE key = 'Level'"), "7");
}

TEST_F(StoreFileTest, CommitLeavesEveryWriteInTheMainFile) {
    auto file = StoreFile::OpenInFolder(folder_.Path());
    file->Prefs().SetInt("Level", 9);
    file->Saves().Save("items", std::vector<int>{4, 5});
    ASSERT_TRUE(file->Commit());

    // What a power cut would leave if the journal were lost: the main file alone.
    const auto copy = folder_ / "copy.db";
    // The store is still open here, so closing it cannot be what brought the writes into the main
    // file; only Commit can.
    std::filesystem::copy_file(StorePath(), copy);
    EXPECT_EQ(StoreTest::Query(copy, "SELECT value FROM prefs WHERE key = 'Level'"), "9");
    EXPECT_EQ(StoreTest::Query(copy, "SELECT json FROM saves WHERE key = 'items'"), "[4,5]");
}

TEST_F(StoreFileTest, MovingAsideTwiceInOneSecondKeepsBothFiles) {
    const auto path = folder_ / "store.db";
    StoreTest::WriteFile(path, "first");
    const auto a = StoreFile::MoveAside(path, "corrupt");
    StoreTest::WriteFile(path, "second");
    // When both moves fall in the same second the time stamp is the same, and a plain rename would
    // replace the first file.
    const auto b = StoreFile::MoveAside(path, "corrupt");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(StoreTest::ReadFile(a), "first");
    EXPECT_EQ(StoreTest::ReadFile(b), "second");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(StoreFileTest, TheCurrentStoreIsReplaceableAndNeverMissing) {
    // Install hands back the store it replaces. It is kept here and installed again near the end,
    // so later tests find what was there before.
    auto appStore = StoreFile::Install(nullptr);
    EXPECT_FALSE(StoreFile::HasCurrent());
    PrefStore::Current().SetInt("outer", 1);  // made on demand, in memory
    EXPECT_TRUE(StoreFile::HasCurrent());
    {
        Platform::ScopedStore test;
        EXPECT_FALSE(PrefStore::Current().HasKey("outer"));
        PrefStore::Current().SetInt("inner", 2);
        {
            // Scopes nest: this one is laid over test, and its end must bring test back with
            // "inner" still in it.
            Platform::ScopedStore onDisk(StoreFile::OpenInFolder(folder_.Path()));
            EXPECT_TRUE(StoreFile::Current().IsPersistent());
            Platform::SaveStore::Current().Save("k", 1);
        }
        EXPECT_EQ(PrefStore::Current().GetInt("inner"), 2);
        EXPECT_FALSE(Platform::SaveStore::Current().Exists("k"));
    }
    EXPECT_EQ(PrefStore::Current().GetInt("outer"), 1);
    StoreFile::Install(std::move(appStore));
    // The value written in the innermost scope went to the disk file, which outlives that scope.
    EXPECT_EQ(StoreFile::OpenInFolder(folder_.Path())->Saves().Load("k", 0), 1);
}

TEST_F(StoreFileTest, TheDataFolderIsTheChosenOneElseThePlatformsAndExists) {
    const auto chosen = folder_ / "chosen" / "deeper";
    // Two missing levels are asked for, so Resolve has to create the parents as well.
    EXPECT_EQ(Platform::DataFolder::Resolve(chosen.string()), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (folder_ / "home").c_str(), 1);
    const auto platform = Platform::DataFolder::Resolve();
    // Unset and empty are different states, so a variable that was absent is removed again rather
    // than set to an empty text. This comes before the checks, so that a failure cannot leave it
    // changed.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(platform.string().rfind((folder_ / "home").string(), 0), 0u) << platform;
    EXPECT_NE(platform.string().find("ShoeRunner"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(platform));
}

}  // namespace
