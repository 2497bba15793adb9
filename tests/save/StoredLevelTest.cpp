// The stored level as a damaged or hand-edited store may hold it: every value must give a
// playable level, and what had to be changed must still be in the store.
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/ScopedStore.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreTestSupport.h"
#include "save/LevelSaveData.h"

#include <gtest/gtest.h>

#include <string>

using Platform::Log;
using Save::LevelSaveData;

namespace {

class StoredLevelTest : public ::testing::Test {
protected:
    StoredLevelTest() {
        Log::ClearErrors();
        Log::SetQuiet(true);
        Platform::StoreFile::Open(path_).reset();
    }
    ~StoredLevelTest() override { Log::SetQuiet(false); }

    // Plants `sqlValue` raw, as another program or a damaged file would leave it.
    void Store(const std::string& sqlValue) {
        ASSERT_EQ(StoreTest::Query(path_, "DELETE FROM kept_aside"), "<no row>");
        ASSERT_EQ(StoreTest::Query(path_, "INSERT OR REPLACE INTO prefs VALUES ('Level', " + sqlValue + ")"),
                  "<no row>");
    }
    std::string Stored() const {
        return StoreTest::Query(path_, "SELECT value FROM prefs WHERE key = 'Level'");
    }
    std::string KeptAside() const {
        return StoreTest::Query(path_, "SELECT quote(value) FROM kept_aside WHERE key = 'Level'");
    }

    StoreTest::TempFolder folder_;
    const std::filesystem::path path_ = folder_ / Platform::StoreFile::kFileName;
};

TEST_F(StoredLevelTest, EveryStoredValueGivesAPlayableLevelAndNothingIsLost) {
    struct Case {
        const char* stored;  // as SQL
        int level;
        const char* keptAside;  // "<no row>" when the value was used as it is
    };
    const Case cases[] = {
        {"6", 6, "<no row>"},
        {"6.0", 6, "<no row>"},
        {"'6'", 6, "<no row>"},
        {"6.7", 6, "6.7"},
        {"0", 1, "0"},
        {"-5", 1, "-5"},
        {"2147483647", LevelSaveData::kMaxLevel, "2147483647"},
        {"5000000000", LevelSaveData::kMaxLevel, "5000000000"},
        {"9e999", LevelSaveData::kMaxLevel, "Inf"},
        {"'six'", 1, "'six'"},
        {"x'06'", 1, "X'06'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored);
        {
            Platform::ScopedStore store(Platform::StoreFile::Open(path_));
            EXPECT_EQ(LevelSaveData::GetLevel(), c.level);
            EXPECT_EQ(LevelSaveData::GetLevel(), c.level) << "the second read sees the corrected value";
            // The level after the last one still counts: no overflow, and it stays in range.
            const int next = LevelSaveData::IncreaseLevel();
            EXPECT_EQ(next, std::min(c.level + 1, LevelSaveData::kMaxLevel));
        }
        EXPECT_EQ(KeptAside(), c.keptAside);
        EXPECT_EQ(Stored(), std::to_string(std::min(c.level + 1, LevelSaveData::kMaxLevel)));
    }
}

TEST_F(StoredLevelTest, LevelsOutOfRangeAreNeverWritten) {
    Platform::ScopedStore store(Platform::StoreFile::Open(path_));
    for (const int level : {0, -5, LevelSaveData::kMaxLevel + 1, 2147483647}) {
        LevelSaveData::SetLevel(level);
        EXPECT_GE(LevelSaveData::GetLevel(), 1) << level;
        EXPECT_LE(LevelSaveData::GetLevel(), LevelSaveData::kMaxLevel) << level;
    }
    LevelSaveData::SetLevel(1);
    EXPECT_EQ(LevelSaveData::DecreaseLevel(), 1);
}

}  // namespace
