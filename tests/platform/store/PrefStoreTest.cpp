/*
 * Checks the typed key-value preferences: what each setter stores, what each getter returns for a
 * missing or unsuitable value, and which errors are logged. Most tests use the fixture, which puts
 * a store of its own in place of the current one and empties the error log first. The file tests
 * open a StoreFile by path instead, close it and open it again, and use raw SQL to plant or
 * inspect what the game's own calls would not.
 */
#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/ScopedStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Platform::DateTime;
using Platform::Log;
using Platform::PrefStore;

namespace {

// Both fragments must occur in the same message. With b left empty only a counts, as an empty
// string is found everywhere.
bool ErrorMentions(const std::string& a, const std::string& b = "") {
    for (const auto& e : Log::Errors())
        if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
}

class PrefStoreTest : public ::testing::Test {
protected:
    PrefStoreTest() {
        Log::ClearErrors();
        Log::SetQuiet(true);
    }
    ~PrefStoreTest() override { Log::SetQuiet(false); }

    // Must stay above prefs_: members are initialised in order, and Current() has to find this
    // store already in place.
    Platform::ScopedStore store_;
    PrefStore& prefs_ = PrefStore::Current();
};

TEST_F(PrefStoreTest, EachKindRoundTripsAndMissingKeysServeTheDefault) {
    const int ints[] = {0, 1, -1, 2, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    EXPECT_EQ(prefs_.GetInt("i", 42), 42);
    // One key takes every value in turn, so each pass also shows that a set replaces the value
    // before it. The default 42 is not in the list, so a lost write cannot pass for a good one.
    for (int v : ints) {
        ASSERT_TRUE(prefs_.SetInt("i", v));
        EXPECT_EQ(prefs_.GetInt("i", 42), v);
    }
    // Infinity is a legal value, unlike NaN, which a later test shows to be refused.
    const float floats[] = {0.0f, 0.1f, -3.5e8f, 1e-30f, 100.0f, std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        ASSERT_TRUE(prefs_.SetFloat("f", v));
        EXPECT_EQ(prefs_.GetFloat("f", 7.0f), v);
    }
    // The empty string is a stored value like the others and must not be taken for a missing key,
    // which would give "default".
    const std::string strings[] = {
        "", "Player", "it's \"quoted\"", "h\xC3\xA9llo \xE2\x9C\x93", "a\nb", "'); DROP TABLE prefs; --"};
    for (const auto& v : strings) {
        ASSERT_TRUE(prefs_.SetString("s", v));
        EXPECT_EQ(prefs_.GetString("s", "default"), v);
    }

    EXPECT_FALSE(prefs_.HasKey("missing"));
    EXPECT_EQ(prefs_.GetInt("missing"), 0);
    EXPECT_EQ(prefs_.GetInt("missing", -5), -5);
    EXPECT_EQ(prefs_.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs_.GetString("missing"), "");
    EXPECT_EQ(prefs_.GetString("missing", "You"), "You");
    EXPECT_FALSE(prefs_.HasKey("missing")) << "reading a default must not store it";
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PrefStoreTest, KeysAreDataNeverSql) {
    // Pasted into a statement, the quote would end the literal and the rest would empty the table,
    // taking "keep" with it.
    const std::string nasty = "k'; DELETE FROM prefs; --";
    ASSERT_TRUE(prefs_.SetInt("keep", 1));
    ASSERT_TRUE(prefs_.SetInt(nasty, 2));
    ASSERT_TRUE(prefs_.SetString("%_*", "wild"));
    EXPECT_EQ(prefs_.GetInt(nasty), 2);
    EXPECT_EQ(prefs_.GetInt("keep"), 1);
    // A key "%_*" exists, and a lookup by LIKE would match it with "%"; keys must be compared
    // exactly.
    EXPECT_FALSE(prefs_.HasKey("%"));
    EXPECT_EQ(prefs_.GetString("%_*"), "wild");
}

TEST_F(PrefStoreTest, ReadingAnotherKindIsReportedAndYieldsTheDefault) {
    prefs_.SetString("Level", "seven");
    EXPECT_EQ(prefs_.GetInt("Level", 1), 1);
    EXPECT_TRUE(ErrorMentions("'Level'", "not an integer"));

    prefs_.SetInt("GoldCurrency", 5);
    // Kinds are not converted on reading: the integer 5 is served neither as 5.0 nor as "5".
    EXPECT_EQ(prefs_.GetFloat("GoldCurrency", 10.0f), 10.0f);
    EXPECT_EQ(prefs_.GetString("GoldCurrency", "x"), "x");

    // Setting a key again replaces its kind too.
    prefs_.SetFloat("GoldCurrency", 12.5f);
    EXPECT_EQ(prefs_.GetFloat("GoldCurrency"), 12.5f);
}

TEST_F(PrefStoreTest, NanIsRefusedAndTheOldValueStays) {
    prefs_.SetFloat("f", 3.0f);
    // SQLite stores a bound NaN as NULL, so it could not be read back. The refusal must leave the
    // 3.0 already there.
    EXPECT_FALSE(prefs_.SetFloat("f", std::nanf("")));
    EXPECT_EQ(prefs_.GetFloat("f"), 3.0f);
    EXPECT_TRUE(ErrorMentions("'f'", "NaN"));
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllLeaveTheSavesAlone) {
    prefs_.SetInt("a", 1);
    prefs_.SetFloat("b", 2);
    prefs_.SetString("c", "3");
    Platform::SaveStore::Current().Save("upgrades", std::vector<int>{1, 2});

    ASSERT_TRUE(prefs_.DeleteKey("a"));
    EXPECT_FALSE(prefs_.HasKey("a"));
    EXPECT_TRUE(prefs_.HasKey("b"));
    // Deleting a key that is not there succeeds, since the key is absent afterwards either way.
    EXPECT_TRUE(prefs_.DeleteKey("never-there"));

    ASSERT_TRUE(prefs_.DeleteAll());
    EXPECT_FALSE(prefs_.HasKey("b"));
    EXPECT_FALSE(prefs_.HasKey("c"));
    EXPECT_TRUE(Platform::SaveStore::Current().Exists("upgrades"));
}

TEST_F(PrefStoreTest, DatesAreKeptAsLocalTextToTheSecond) {
    const DateTime when = DateTime::FromFields(2026, 2, 28, 23, 59, 5);
    ASSERT_TRUE(prefs_.SetDate("LastWheelRewardDate", when));
    // Every field is padded to a fixed width: month 2 becomes "02" and second 5 becomes "05".
    EXPECT_EQ(prefs_.GetString("LastWheelRewardDate"), "2026-02-28 23:59:05");
    EXPECT_EQ(prefs_.GetDate("LastWheelRewardDate"), when);
    EXPECT_FALSE(prefs_.GetDate("missing").has_value());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PrefStoreTest, DateTextThatDoesNotParseCountsAsMissing) {
    const DateTime fallback = DateTime::FromFields(2026, 1, 1, 12);
    // Values are checked as well as shape: month 13, 30 February and hour 24 fail, and so do a T
    // in place of the space and text after the seconds.
    const char* texts[] = {"",
                           "yesterday",
                           "01/03/2026 12:00:00",
                           "2026-13-01 00:00:00",
                           "2026-02-30 10:00:00",
                           "2026-03-01 24:00:00",
                           "2026-03-01T12:00:00",
                           "2026-03-01 12:00:00 PM"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Cleared for each text, so that the error found below is not left over from the one
        // before.
        Log::ClearErrors();
        prefs_.SetString("LastLoginRewardClaimDate", text);
        EXPECT_FALSE(prefs_.GetDate("LastLoginRewardClaimDate").has_value());
        EXPECT_EQ(prefs_.GetDate("LastLoginRewardClaimDate", fallback), fallback);
        EXPECT_TRUE(ErrorMentions("'LastLoginRewardClaimDate'", "not a date"));
    }
    // An integer is no date, even when its digits look like one.
    prefs_.SetInt("LastLoginRewardClaimDate", 20260301);
    EXPECT_EQ(prefs_.GetDate("LastLoginRewardClaimDate", fallback), fallback);
}

TEST(PrefStoreFileTest, ValuesOutliveTheProcessThatWroteThem) {
    StoreTest::TempFolder folder;
    {
        auto file = Platform::StoreFile::OpenInFolder(folder.Path());
        ASSERT_TRUE(file->IsPersistent());
        file->Prefs().SetInt("Level", 12);
        file->Prefs().SetFloat("GoldCurrency", 250.5f);
        file->Prefs().SetString("PlayerName", "Ada");
        file->Prefs().SetDate("LastDailyMissionsResetDate", DateTime::FromFields(2026, 3, 1, 8, 30, 0));
    }
    const auto path = folder / Platform::StoreFile::kFileName;
    // SQLite records WAL mode in the file itself, so a separate connection sees it after the store
    // is closed.
    EXPECT_EQ(StoreTest::Query(path, "PRAGMA journal_mode"), "wal");

    auto file = Platform::StoreFile::Open(path);
    EXPECT_EQ(file->Prefs().GetInt("Level"), 12);
    EXPECT_EQ(file->Prefs().GetFloat("GoldCurrency"), 250.5f);
    EXPECT_EQ(file->Prefs().GetString("PlayerName"), "Ada");
    EXPECT_EQ(file->Prefs().GetDate("LastDailyMissionsResetDate"),
              DateTime::FromFields(2026, 3, 1, 8, 30, 0));
}

TEST(PrefStoreFileTest, AnIntegerTooLargeForTheGameIsReportedAndIgnored) {
    Log::ClearErrors();
    Log::SetQuiet(true);
    StoreTest::TempFolder folder;
    const auto path = folder / Platform::StoreFile::kFileName;
    // Opened and closed only to create the tables that the raw insert needs.
    Platform::StoreFile::Open(path).reset();
    // SQLite integers have 64 bits, so the file can hold 5000000000 although an int ends at
    // 2147483647. An INSERT yields no row, which Query reports as "<no row>".
    ASSERT_EQ(StoreTest::Query(path, "INSERT INTO prefs VALUES ('Level', 5000000000)"), "<no row>");

    auto file = Platform::StoreFile::Open(path);
    EXPECT_EQ(file->Prefs().GetInt("Level", 1), 1);
    EXPECT_TRUE(ErrorMentions("'Level'", "too large"));
    Log::SetQuiet(false);
}

}  // namespace
