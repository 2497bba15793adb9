/*
 * Checks the saved values, which are kept as JSON text under a key beside the preferences. Typed
 * values go in through Save and come back through Load or TryLoad, while SaveJson and LoadJson
 * handle the JSON itself. Some tests close and reopen a file in the fixture's folder, others use a
 * ScopedStore as the current store. Text that does not parse, or is of another type, must give the
 * caller's default and an error naming the key.
 */
#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/ScopedStore.h"

#include <gtest/gtest.h>

#include <map>

using Platform::Json;
using Platform::Log;
using Platform::SaveStore;

namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest() {
        Log::ClearErrors();
        Log::SetQuiet(true);
    }
    ~SaveStoreTest() override { Log::SetQuiet(false); }

    StoreTest::TempFolder folder_;
};

TEST_F(SaveStoreTest, TypedValuesRoundTripThroughTheFile) {
    {
        // Closed at the end of the block, so the values read further down come from the file and
        // not from this object.
        auto file = Platform::StoreFile::OpenInFolder(folder_.Path());
        SaveStore& saves = file->Saves();
        EXPECT_TRUE(saves.Save("UpgradeSaveDataupgradeSaveDataItems", std::vector<int>{0, 3, 1}));
        EXPECT_TRUE(saves.Save("name", std::string("Ada")));
        EXPECT_TRUE(saves.Save("ratio", 0.25));
        EXPECT_TRUE(saves.Save("table", std::map<std::string, int>{{"a", 1}, {"b", 2}}));
        EXPECT_TRUE(saves.SaveJson("position", Json::array({1.5, 0, -2})));
    }
    auto file = Platform::StoreFile::OpenInFolder(folder_.Path());
    SaveStore& saves = file->Saves();
    EXPECT_EQ(saves.Load("UpgradeSaveDataupgradeSaveDataItems", std::vector<int>{}),
              (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(saves.Load("name", std::string()), "Ada");
    EXPECT_EQ(saves.Load("ratio", 0.0), 0.25);
    EXPECT_EQ((saves.Load("table", std::map<std::string, int>{})),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(saves.LoadJson("position"), Json::array({1.5, 0, -2}));
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(SaveStoreTest, ExistsDeleteAndDeleteAllLeaveThePreferencesAlone) {
    Platform::ScopedStore scope;
    SaveStore& saves = SaveStore::Current();
    Platform::PrefStore::Current().SetInt("Level", 4);
    EXPECT_FALSE(saves.Exists("a"));
    saves.Save("a", 1);
    saves.Save("b", 2);
    EXPECT_TRUE(saves.Exists("a"));
    EXPECT_TRUE(saves.Delete("a"));
    EXPECT_FALSE(saves.Exists("a"));
    // Once deleted, a key loads as an empty optional and not as a JSON null.
    EXPECT_FALSE(saves.LoadJson("a").has_value());
    EXPECT_TRUE(saves.DeleteAll());
    EXPECT_FALSE(saves.Exists("b"));
    EXPECT_EQ(Platform::PrefStore::Current().GetInt("Level"), 4);
}

TEST_F(SaveStoreTest, AValueOfAnotherTypeLeavesTheTargetUnchanged) {
    Platform::ScopedStore scope;
    SaveStore& saves = SaveStore::Current();
    saves.Save("items", std::string("not a list"));
    // A value that is neither empty nor a default, so that a half-done load into the target would
    // show.
    std::vector<int> items{7, 7};
    EXPECT_FALSE(saves.TryLoad("items", items));
    EXPECT_EQ(items, (std::vector<int>{7, 7}));
    EXPECT_FALSE(Log::Errors().empty());
    EXPECT_NE(Log::Errors().back().find("'items'"), std::string::npos);

    // A missing key must leave its target alone in the same way.
    int missing = 3;
    EXPECT_FALSE(saves.TryLoad("nothing", missing));
    EXPECT_EQ(missing, 3);
}

TEST_F(SaveStoreTest, TextThatIsNotJsonCountsAsMissing) {
    const auto path = folder_ / Platform::StoreFile::kFileName;
    Platform::StoreFile::Open(path).reset();
    // The array lacks its closing bracket, so the row is there but its text does not parse.
    ASSERT_EQ(StoreTest::Query(path, "INSERT INTO saves VALUES ('broken', '[1, 2')"), "<no row>");

    auto file = Platform::StoreFile::Open(path);
    // Exists answers for the row alone; a true here does not promise that a load will succeed.
    EXPECT_TRUE(file->Saves().Exists("broken"));
    EXPECT_FALSE(file->Saves().LoadJson("broken").has_value());
    EXPECT_EQ(file->Saves().Load("broken", std::vector<int>{9}), std::vector<int>{9});
    ASSERT_FALSE(Log::Errors().empty());
    EXPECT_NE(Log::Errors().back().find("'broken'"), std::string::npos);
}

TEST_F(SaveStoreTest, BrokenUtf8IsStoredNotThrown) {
    Platform::ScopedStore scope;
    // The bytes 0xFF and 0xFE occur in no valid UTF-8 text. Save must still succeed and leave
    // something that parses; the test does not ask for the same bytes back.
    EXPECT_TRUE(SaveStore::Current().Save("name", std::string("ab\xFF\xFE")));
    EXPECT_TRUE(SaveStore::Current().LoadJson("name").has_value());
}

}  // namespace
