// The upgrade table as shipped, and how an entry turns a level into the value it prints.
#include "economy/UpgradeData.h"
#include "platform/core/AssetCache.h"
#include "platform/render/Sprite.h"
#include "platform/services/TableLocalizationService.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <set>

using Casual::Scripts::UpgradeData;
using Casual::Scripts::UpgradeType;

namespace {

class UpgradeDataTest : public TestSupport::EngineFixture {};

TEST_F(UpgradeDataTest, TheShippedTableHasTenKindsEachWithItsOwnPictureAndKey) {
    // Errors logged earlier would otherwise fail the check for an empty log at the end.
    Platform::Log::ClearErrors();
    auto* data = Platform::AssetCache::Load<UpgradeData>("data/UpgradeData");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->upgradeInfos.Count(), 10u);
    // Ten entries must leave ten members in each set, so a picture or name used twice shows up as
    // a smaller count. Pictures are compared by address, names by their text.
    std::set<Platform::Sprite*> icons;
    std::set<std::string> names;
    for (const auto& [type, info] : data->upgradeInfos) {
        SCOPED_TRACE(Platform::EnumName(type));
        // Each entry states its kind as well as being filed under one, and the two have to agree.
        EXPECT_EQ(info.upgradeType, type);
        ASSERT_NE(info.icon, nullptr);
        icons.insert(info.icon);
        names.insert(info.name);
        EXPECT_FALSE(info.description.empty());
        // A positive rate means that each level gives a higher value than the one before.
        EXPECT_GT(info.increaseRate, 0);
    }
    EXPECT_EQ(icons.size(), 10u);
    EXPECT_EQ(names.size(), 10u);
    EXPECT_THAT(Platform::Log::Errors(), testing::IsEmpty());
}

TEST_F(UpgradeDataTest, EveryNameAndDescriptionHasAGermanAndASpanishText) {
    auto* data = Platform::AssetCache::Load<UpgradeData>("data/UpgradeData");
    ASSERT_NE(data, nullptr);
    for (const char* language : {"de", "es"}) {
        // A new service for each language, so a text found for German cannot hide one missing in
        // Spanish.
        Platform::TableLocalizationService tables;
        ASSERT_TRUE(tables.SetLanguage(language));
        for (const auto& [type, info] : data->upgradeInfos) {
            // The table's name and description are lookup keys, and adding an upgrade therefore
            // means adding both texts to both languages.
            EXPECT_TRUE(tables.Translate(info.name)) << language << ": " << info.name;
            EXPECT_TRUE(tables.Translate(info.description)) << language << ": " << info.description;
        }
    }
}

TEST_F(UpgradeDataTest, AValueIsPrintedBetweenItsPrefixAndPostfixInItsShortestForm) {
    struct Case {
        const char* prefix;
        const char* postfix;
        float start, rate;
        int level;
        const char* printed;
    };
    // The value is start + rate * level: 10 + 2.5 * 3 = 17.5, and at level 4 it is 20, printed
    // without a decimal point. Level 0 gives the start value itself, and -5 + 1 * 2 = -3 keeps its
    // sign after the prefix.
    const Case cases[] = {
        {" ", "%", 10, 2.5f, 3, " 17.5%"},    {" ", "%", 10, 2.5f, 4, " 20%"},
        {"+", "s", 0.5f, 0.25f, 1, "+0.75s"}, {"x", "", 1, 1, 0, "x1"},
        {" ", "%", -5, 1, 2, " -3%"},
    };
    for (const Case& c : cases) {
        UpgradeData::UpgradeInfo info;
        info.prefix = c.prefix;
        info.postfix = c.postfix;
        info.startValue = c.start;
        info.increaseRate = c.rate;
        EXPECT_EQ(info.PrintValue(info.ValueAt(c.level)), c.printed);
    }
    // Without authoring, the value sits between a space and a percent sign.
    EXPECT_EQ(UpgradeData::UpgradeInfo{}.PrintValue(17.5f), " 17.5%");
}

TEST_F(UpgradeDataTest, AnEntryFiledUnderAnotherKindIsReportedAndFollowsItsKey) {
    Platform::Log::ClearErrors();
    Platform::AssetCache::SetRoot(SR_TEST_FIXTURES "/economy");
    auto* data = Platform::AssetCache::Load<UpgradeData>("UpgradeDataMislabelled");
    ASSERT_NE(data, nullptr);
    // The mislabelled entry is kept, not dropped, so both entries of the file are there.
    EXPECT_EQ(data->upgradeInfos.Count(), 2u);
    const UpgradeData::UpgradeInfo* mislabelled = data->upgradeInfos.Get(UpgradeType::T3);
    ASSERT_NE(mislabelled, nullptr);
    // The key wins over the label: the entry's own kind is overwritten to match, which keeps the
    // rule the shipped table is held to. The error names both kinds, so the author can find the
    // entry.
    EXPECT_EQ(mislabelled->upgradeType, UpgradeType::T3);
    EXPECT_TRUE(ErrorMentions({"T3", "Damage"}));
    // The root outlives this test, and the tests of the shipped table load relative to it.
    Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
}

}  // namespace
