// What the store does with a file it cannot fully trust: damaged pages, tables of a foreign
// shape, a file it can read but not write. In every case the player's progress survives.
#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

using Platform::Log;
using Platform::StoreFile;
namespace fs = std::filesystem;

namespace {

// The tests share one pattern: make a store, close it, harm the file or its permissions from
// outside, open it again through StoreFile, and compare what is served with what is on disk. The
// helpers all work on StorePath() and expect no open store on it.
class StoreSalvageTest : public ::testing::Test {
protected:
    StoreSalvageTest() {
        Log::ClearErrors();
        Log::SetQuiet(true);
    }
    ~StoreSalvageTest() override { Log::SetQuiet(false); }

    static bool ErrorMentions(const std::string& a, const std::string& b) {
        for (const auto& e : Log::Errors())
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        return false;
    }

    fs::path StorePath() const { return folder_ / StoreFile::kFileName; }

    // A store as the game leaves it: level 6, 800 gold, upgrades bought.
    void MakePlayedStore() const {
        // Closed on return, which brings the values into the main file, where the tests then
        // damage or copy them.
        auto file = StoreFile::Open(StorePath());
        file->Prefs().SetInt("Level", 6);
        file->Prefs().SetFloat("GoldCurrency", 800.0f);
        file->Saves().Save("UpgradeSaveDataupgradeSaveDataItems", std::vector<int>{2, 1, 0});
    }

    // A raw connection, not the game's, for planting what a damaged file would hold.
    void Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // SQLite allocates the error text, so it is freed here; it stays null on success, which
        // sqlite3_free accepts.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // The number of the page (1-based) that is the root of `table`.
    int RootPage(const std::string& table) const {
        return std::stoi(
            StoreTest::Query(StorePath(), "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'"));
    }

    // Fills one page, counted from 1 as SQLite does, with a byte that is no valid b-tree page
    // type. Page 3, for example, covers bytes 8192 to 12287. The file's length does not change.
    void OverwritePage(int page) const {
        std::string bytes = StoreTest::ReadFile(StorePath());
        const size_t size = 4096;
        ASSERT_GE(bytes.size(), page * size);
        bytes.replace((page - 1) * size, size, std::string(size, '\x5a'));
        StoreTest::WriteFile(StorePath(), bytes);
    }

    // Lists the stores that were set aside without their journal files, so that a count of one
    // means one move.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (const auto& p : folder_.FilesStartingWith("store.db.corrupt-"))
            if (p.string().find("-wal") == std::string::npos && p.string().find("-shm") == std::string::npos)
                out.push_back(p);
        return out;
    }

    StoreTest::TempFolder folder_;
};

TEST_F(StoreSalvageTest, EveryRowThatStillReadsIsCarriedIntoTheNewStore) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool upgradesSurvive;
    };
    const Case cases[] = {
        {"the root page of the empty table of values kept aside is overwritten",
         [this] { OverwritePage(RootPage("kept_aside")); }, true},
        {"the root page of the save values is overwritten", [this] { OverwritePage(RootPage("saves")); },
         false},
        {"preferences without a primary key: every write appended a row",
         [this] {
             // Without a primary key a replacing insert has nothing to conflict with, so old and
             // new values of a key stand side by side. The later row must win: level 6, not 2.
             Sql("DROP TABLE prefs; CREATE TABLE prefs(key TEXT, value);"
                 "INSERT INTO prefs VALUES ('Level', 2), ('GoldCurrency', 100.0), ('Level', 6),"
                 "('GoldCurrency', 800.0)");
         },
         true},
        {"save values keyed by something else than the key",
         [this] {
             // The rows are intact but their key column is no longer unique, so the table has to
             // be rebuilt and not merely read.
             Sql("CREATE TABLE s2(id INTEGER PRIMARY KEY, key TEXT, json TEXT);"
                 "INSERT INTO s2(key, json) SELECT key, json FROM saves; DROP TABLE saves;"
                 "ALTER TABLE s2 RENAME TO saves");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, as a file set aside by an earlier case would
        // spoil the count of one below.
        for (const auto& p : fs::directory_iterator(folder_.Path())) fs::remove(p.path());
        MakePlayedStore();
        c.damage();
        // Read after the damage and before the opening, so it is the exact state that must be
        // found in the file set aside.
        const std::string damaged = StoreTest::ReadFile(StorePath());
        Log::ClearErrors();

        {
            auto file = StoreFile::Open(StorePath());
            EXPECT_TRUE(file->IsPersistent());
            EXPECT_EQ(file->Prefs().GetInt("Level", 1), 6);
            EXPECT_EQ(file->Prefs().GetFloat("GoldCurrency"), 800.0f);
            // With the root page of saves gone its row cannot be reached, so the default is
            // served, while the preferences must still be complete.
            EXPECT_EQ(file->Saves().Load("UpgradeSaveDataupgradeSaveDataItems", std::vector<int>{}),
                      c.upgradesSurvive ? std::vector<int>({2, 1, 0}) : std::vector<int>{});
            // The new store keeps one row per key, whatever the old one did.
            file->Prefs().SetInt("Level", 7);
            file->Prefs().SetInt("Level", 8);
        }
        // The count is of rows in the new store: Level, GoldCurrency and the upgrades make 3, even
        // where prefs held four rows for two keys. The save behind a destroyed root is not counted
        // as lost, so that case reports 2 and 0.
        EXPECT_TRUE(
            ErrorMentions("carried", c.upgradesSurvive ? "3 rows kept, 0 lost" : "2 rows kept, 0 lost"));
        EXPECT_EQ(StoreTest::Query(StorePath(), "SELECT count(*) FROM prefs WHERE key = 'Level'"), "1");
        EXPECT_EQ(StoreTest::Query(StorePath(), "PRAGMA integrity_check"), "ok");
        const auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(StoreTest::ReadFile(moved[0]), damaged) << "the damaged file is kept as it was found";
    }
}

TEST_F(StoreSalvageTest, RowsOnBothSidesOfADamagedPageAreKeptAndTheLossIsReported) {
    {
        auto file = StoreFile::Open(StorePath());
        // Starting at 1000 gives all keys four digits, so their order as text is their order as
        // numbers, and key1000 and key1399 lie at the two ends of the tree.
        for (int i = 0; i < 400; ++i)
            file->Prefs().SetString("key" + std::to_string(1000 + i), std::string(60, 'x'));
    }
    // A leaf in the middle of the preferences' tree.
    const int leaf = std::stoi(StoreTest::Query(StorePath(),
                                                "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype "
                                                "= 'leaf' ORDER BY path LIMIT 1 OFFSET 3"));
    // OFFSET 3 picks the fourth leaf in tree order, which leaves sound leaves on both sides of the
    // damage.
    OverwritePage(leaf);

    auto file = StoreFile::Open(StorePath());
    EXPECT_TRUE(file->Prefs().HasKey("key1000"));
    EXPECT_TRUE(file->Prefs().HasKey("key1399"))
        << "the rows behind the damaged page are read from the far end";
    const int kept = std::stoi(StoreTest::Query(StorePath(), "SELECT count(*) FROM prefs"));
    // A row takes about 70 bytes, so a 4096-byte page holds fewer than 60 of them. Losing one leaf
    // out of 400 rows must leave well over 300, and fewer than 400 proves that the damage was
    // real.
    EXPECT_GT(kept, 300);
    EXPECT_LT(kept, 400);
    EXPECT_TRUE(ErrorMentions(std::to_string(kept) + " rows kept", "table 'prefs' is damaged"));
}

TEST_F(StoreSalvageTest, AStoreFromBeforeTheKeptAsideTableOpensWithEveryValue) {
    // The raw connection creates the file with two tables only. Opening it must accept the absence
    // of kept_aside, so no file is set aside and no error logged.
    Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('Level', 4), ('GoldCurrency', 120.5), ('PlayerName', 'Ada');"
        "INSERT INTO saves VALUES ('UpgradeSaveDataupgradeSaveDataItems', '[1,2]')");
    auto file = StoreFile::Open(StorePath());
    EXPECT_EQ(file->Prefs().GetInt("Level"), 4);
    EXPECT_EQ(file->Prefs().GetFloat("GoldCurrency"), 120.5f);
    EXPECT_EQ(file->Prefs().GetString("PlayerName"), "Ada");
    EXPECT_EQ(file->Saves().Load("UpgradeSaveDataupgradeSaveDataItems", std::vector<int>{}),
              std::vector<int>({1, 2}));
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(StoreSalvageTest, AValueKeptAsideIsKeptOncePerDistinctValue) {
    auto file = StoreFile::OpenInMemory();
    auto& prefs = file->Prefs();
    prefs.SetString("Level", "six");
    EXPECT_FALSE(prefs.GetNumber("Level"));
    EXPECT_TRUE(prefs.KeepAside("Level", "not a level"));
    // Keeping the same value again must report success, just as the first time.
    EXPECT_TRUE(prefs.KeepAside("Level", "not a level"));
    prefs.SetString("Level", "seven");
    EXPECT_TRUE(prefs.KeepAside("Level", "not a level"));
    // Setting a proper value after the old ones were kept makes the key readable again.
    prefs.SetInt("Level", 1);
    EXPECT_EQ(prefs.GetNumber("Level"), 1.0);
    // The kept values are in the file's own table, out of the game's way.
    EXPECT_FALSE(prefs.HasKey("six"));
}

TEST_F(StoreSalvageTest, NumbersOfEveryKindReadAsNumbers) {
    auto file = StoreFile::OpenInMemory();
    auto& prefs = file->Prefs();
    struct Case {
        std::function<void()> store;
        std::optional<double> expected;
    };
    // The cases share one key and run in order, each replacing the last. Text counts as a number
    // only if all of it is one, so "12 coins" gives nothing rather than 12; the final case removes
    // the key.
    const Case cases[] = {
        {[&] { prefs.SetInt("n", 800); }, 800.0},
        {[&] { prefs.SetFloat("n", 6.5f); }, 6.5},
        {[&] { prefs.SetString("n", "42"); }, 42.0},
        {[&] { prefs.SetString("n", "-3.25"); }, -3.25},
        {[&] { prefs.SetString("n", "12 coins"); }, std::nullopt},
        {[&] { prefs.SetString("n", ""); }, std::nullopt},
        {[&] { prefs.DeleteKey("n"); }, std::nullopt},
    };
    for (const auto& c : cases) {
        c.store();
        EXPECT_EQ(prefs.GetNumber("n"), c.expected);
    }
}

// Runs `body` as a user that cannot write what root made: as nobody when this is root (who
// may write anything), else as the current user. The body's exit code comes back.
int AsUnprivilegedUser(const std::function<int()>& body) {
    // Flushed before the fork, or output still in the buffer could be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, since without root the process could no longer change it. Code 90
        // means that the rights could not be given up.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 100 stands for a child that was ended by a signal and so has no exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(StoreSalvageTest, AStoreThatCannotBeWrittenIsPlayedFromItsProgressAndSavedOnceItCanBe) {
    MakePlayedStore();
    const std::string before = StoreTest::ReadFile(StorePath());
    // The folder and file belong to the player, who has made them read-only.
    if (geteuid() == 0) {
        // The child runs as this user in that case, and only the owner of a file may change its
        // mode, which the child does halfway through.
        ASSERT_EQ(chown(folder_.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(StorePath().c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(StorePath().c_str(), 0444), 0);
    // The folder is closed to writing as well, so SQLite cannot create journal files beside the
    // store.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0555), 0);

    const int failed = AsUnprivilegedUser([&] {
        int code = 0;
        // Each check has a bit of its own, so a result of 5 means that checks 1 and 4 failed. An
        // exit status carries eight bits, which makes 128 the last one available.
        auto check = [&code](bool ok, int bit) {
            if (!ok) code |= bit;
        };
        auto file = StoreFile::Open(StorePath());
        check(!file->CanSave(), 1);
        check(file->Prefs().GetInt("Level", 1) == 6, 2);
        check(file->Prefs().GetFloat("GoldCurrency") == 800.0f, 4);
        // The write is accepted although the file cannot take it: it has to wait in the session
        // until a save is possible.
        check(file->Prefs().SetInt("Level", 7), 8);
        check(file->Prefs().GetInt("Level", 1) == 7, 16);
        check(!file->Commit(), 32);  // still read-only: nothing may be lost by trying
        chmod(folder_.Path().c_str(), 0755);
        chmod(StorePath().c_str(), 0644);
        // Evaluated from left to right: Commit first has to bring the session into the file, and
        // only then may CanSave be true.
        check(file->Commit() && file->CanSave(), 64);
        check(file->Prefs().SetFloat("GoldCurrency", 900.0f), 128);
        return code;
    });
    EXPECT_EQ(failed, 0) << "bits of the checks that failed in the player's process";
    EXPECT_NE(StoreTest::ReadFile(StorePath()), before);
    // This 7 was set while the store was read-only, so it shows that the waiting write arrived;
    // the 900 below was set after the store had become writable.
    EXPECT_EQ(StoreTest::Query(StorePath(), "SELECT value FROM prefs WHERE key = 'Level'"), "7");
    EXPECT_EQ(StoreTest::Query(StorePath(), "SELECT value FROM prefs WHERE key = 'GoldCurrency'"), "900.0");
    // The session did not touch the upgrades, so they must have come through from the original
    // file.
    EXPECT_EQ(StoreTest::Query(StorePath(), "SELECT json FROM saves"), "[2,1,0]");
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(StoreSalvageTest, ADiskThatFillsUpMidSessionLosesNoWrite) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        Log::SetQuiet(true);
        auto file = StoreFile::Open(StorePath());
        int code = file->Prefs().SetInt("Level", 6) ? 0 : 1;
        // The disk is full: no file of this process may grow any more.
        signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, so the process may raise it again without special
        // rights. SIGXFSZ is ignored because it would by default end the process; writes now fail
        // with an error instead.
        rlimit full{0, RLIM_INFINITY};
        getrlimit(RLIMIT_FSIZE, &full);
        const rlimit before = full;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        // Some 40000 bytes, all refused by the disk, and still each SetString has to return true.
        for (int i = 0; i < 200; ++i)
            if (!file->Prefs().SetString("key" + std::to_string(i), std::string(200, 'x'))) code |= 2;
        code |= file->Prefs().SetFloat("GoldCurrency", 800.0f) ? 0 : 4;
        // The test is turned round here: being able to save would be the failure while the limit
        // holds.
        code |= file->CanSave() ? 8 : 0;
        code |= file->Prefs().GetInt("Level") == 6 ? 0 : 16;
        setrlimit(RLIMIT_FSIZE, &before);
        // With the limit lifted, one Commit must write out all that was held back and make the
        // store able to save again.
        code |= file->Commit() && file->CanSave() ? 0 : 32;
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits of the checks that failed in the writer";
    EXPECT_EQ(StoreTest::Query(StorePath(), "SELECT value FROM prefs WHERE key = 'GoldCurrency'"), "800.0");
    // Counted through a separate connection after the child has ended, so only what reached the
    // disk is seen.
    EXPECT_EQ(StoreTest::Query(StorePath(), "SELECT count(*) FROM prefs WHERE key LIKE 'key%'"), "200");
}

TEST_F(StoreSalvageTest, WritesLeftInTheJournalOfAReadOnlyStoreAreNeverWrittenOver) {
    // A game killed after its last write: level 9 is still only in the journal.
    StoreTest::TempFolder played;
    {
        auto file = StoreFile::Open(played / StoreFile::kFileName);
        file->Prefs().SetInt("Level", 6);
        // Puts level 6 into the main file, so that the two files disagree once 9 is written to the
        // journal.
        file->Commit();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((played / StoreFile::kFileName).c_str(), &db), SQLITE_OK);
        // With automatic checkpoints off, the 9 stays in the journal.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; INSERT OR REPLACE INTO prefs VALUES ('Level', 9)",
                     nullptr, nullptr, nullptr);
        // Copied while both connections are open, because closing the last one would fold the
        // journal into the main file and delete it. The -shm file is left out.
        for (const char* name : {"store.db", "store.db-wal"})
            fs::copy_file(played / name, folder_ / name, fs::copy_options::overwrite_existing);
        sqlite3_close(db);
    }
    if (geteuid() == 0) {
        for (const auto& p : fs::directory_iterator(folder_.Path()))
            ASSERT_EQ(chown(p.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(folder_.Path().c_str(), 65534, 65534), 0);
    }
    // Only the folder is read-only. The files keep their mode, so nothing but the folder stops
    // SQLite from creating its -shm file.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0555), 0);

    const int failed = AsUnprivilegedUser([&] {
        auto file = StoreFile::Open(StorePath());
        int code = file->CanSave() ? 1 : 0;
        // Both answers are allowed: 6 from a session that could not read the journal, 9 from one
        // that could.
        const int level = file->Prefs().GetInt("Level", 1);
        code |= level == 6 || level == 9 ? 0 : 2;
        file->Prefs().SetInt("Level", level + 1);
        chmod(folder_.Path().c_str(), 0755);
        // Only a session that saw the journal's writes may replace the file.
        if (level == 6 && file->Commit()) code |= 4;
        return code;
    });
    EXPECT_EQ(failed, 0);
    const std::string level = StoreTest::Query(StorePath(), "SELECT value FROM prefs WHERE key = 'Level'");
    // 9 means the journal's write was left as it was, 10 that a session which had seen it saved
    // its own step. A 7 would mean that 6 + 1 had been written over the 9.
    EXPECT_TRUE(level == "9" || level == "10") << level;
}

TEST_F(StoreSalvageTest, AStoreThatCannotBeReadIsNeverReplacedByASessionThatDidNotSeeIt) {
    MakePlayedStore();
    const std::string before = StoreTest::ReadFile(StorePath());
    if (geteuid() == 0) {
        ASSERT_EQ(chown(StorePath().c_str(), 65534, 65534), 0);
    }
    // Mode 0 takes away reading too, so unlike a read-only store this one cannot even supply its
    // progress to the session.
    ASSERT_EQ(chmod(StorePath().c_str(), 0), 0);

    const int failed = AsUnprivilegedUser([&] {
        auto file = StoreFile::Open(StorePath());
        int code = file->CanSave() ? 1 : 0;
        // The default 1 is served, not the 6 in the file, which shows that the session does not
        // know the stored progress.
        code |= file->Prefs().GetInt("Level", 1) == 1 ? 0 : 2;
        file->Prefs().SetInt("Level", 2);
        chmod(StorePath().c_str(), 0644);
        // The file is writable by now, yet Commit must still refuse: saving would replace level 6
        // and the upgrades with a session that began from defaults.
        code |= file->Commit() ? 4 : 0;
        return code;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(StoreTest::ReadFile(StorePath()), before);
}

}  // namespace
