/*
 * Tests a dictionary that is serialized as two parallel lists, one of keys and one of values.
 * Reading pairs the lists by position to rebuild the entries, and writing has to produce lists
 * that give the same entries in the same order.
 */
#include "platform/core/JsonFileReader.h"
#include "save/SerializedDictionary.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

using Save::SerializedDictionary;

namespace {

using StageDictionary = SerializedDictionary<std::string, std::string>;

// Adds nothing to its base; it only supplies the context argument that Write takes.
class NullWrite : public Platform::WriteContext {};

TEST(SerializedDictionaryTest, ListsBecomeEntriesUpToTheShorterOneAndLaterKeysWin) {
    struct Case {
        std::vector<std::string> keys, values;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // In the third case "a" is first given 1 and then 3: the later value wins, but the key keeps
    // its place ahead of "b".
    const Case cases[] = {
        {{"a", "b", "c"}, {"1", "2"}, {{"a", "1"}, {"b", "2"}}},
        {{"a"}, {"1", "2", "3"}, {{"a", "1"}}},
        {{"a", "b", "a"}, {"1", "2", "3"}, {{"a", "3"}, {"b", "2"}}},
        {{}, {"1"}, {}},
    };
    for (const Case& c : cases) {
        StageDictionary d;
        // Rebuilding replaces the contents, so this earlier entry must be gone afterwards.
        d["stale"] = "x";
        d.keyData = c.keys;
        d.valueData = c.values;
        d.OnAfterDeserialize();
        std::vector<std::pair<std::string, std::string>> got(d.begin(), d.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST(SerializedDictionaryTest, WritingThenReadingReproducesTheEntriesInOrder) {
    Platform::Engine engine;
    StageDictionary d;
    // The keys are deliberately out of alphabetical order, so a container that sorts them would
    // fail the order check below.
    d["straight"] = "Stages/Straight";
    d["curve"] = "Stages/CurveLeft";
    d["gates"] = "Stages/Gates";
    NullWrite w;
    const Platform::Json json = Platform::FieldTraits<StageDictionary>::Write(d, w);
    StageDictionary back;
    Platform::JsonFileReader reader("test");
    Platform::FieldTraits<StageDictionary>::Read(back, json, reader);
    EXPECT_EQ(reader.ErrorCount(), 0u);
    std::vector<std::pair<std::string, std::string>> a(d.begin(), d.end()), b(back.begin(), back.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(back.keyData, (std::vector<std::string>{"straight", "curve", "gates"}));
}

}  // namespace
