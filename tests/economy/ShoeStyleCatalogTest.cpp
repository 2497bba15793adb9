// The shoe style catalogue: the shipped one is a shop worth opening, and a damaged one
// loses only its bad entries, each reported.
#include "economy/ShoeStyle.h"
#include "economy/ShoeStyleSave.h"
#include "platform/core/AssetCache.h"
#include "platform/render/Sprite.h"
#include "platform/store/PrefStore.h"
#include "support/GameFixture.h"

#include <set>
#include <string>
#include <tuple>

using Casual::Scripts::ShoeStyleCatalog;
using Casual::Scripts::ShoeStyleSave;

namespace {

class ShoeStyleCatalogTest : public TestSupport::GameFixture {};

TEST_F(ShoeStyleCatalogTest, TheShippedStylesStartFreeGrowDearerAndEachLooksItsOwn) {
    const auto* catalog = Platform::AssetCache::Load<ShoeStyleCatalog>("data/ShoeStyles");
    ASSERT_NE(catalog, nullptr);
    // Dropped entries are reported as errors, so an empty log means that the shipped file lost
    // none.
    EXPECT_TRUE(Platform::Log::Errors().empty());
    ASSERT_GE(catalog->styles.size(), 9u);  // the free one and at least eight to buy
    EXPECT_EQ(catalog->styles.front().price, 0);
    // Holds the sole, laces and trim colours as nine numbers. Alpha is left out, so two styles
    // that differ only in alpha count as the same look and the insert below fails.
    std::set<std::tuple<float, float, float, float, float, float, float, float, float>> looks;
    for (size_t i = 0; i < catalog->styles.size(); ++i) {
        const auto& style = catalog->styles[i];
        SCOPED_TRACE(style.id);
        if (i > 0) {
            // Strictly dearer than the one before: with the first at 0, no other style can be free
            // and no two can share a price.
            EXPECT_GT(style.price, catalog->styles[i - 1].price);
        }
        EXPECT_NE(style.icon, nullptr);
        EXPECT_FALSE(style.name.empty());
        const auto& s = style.soleColor;
        const auto& l = style.lacesColor;
        const auto& t = style.trimColor;
        EXPECT_TRUE(looks.insert({s.r, s.g, s.b, l.r, l.g, l.b, t.r, t.g, t.b}).second)
            << "looks like another";
    }
}

TEST_F(ShoeStyleCatalogTest, ADamagedCatalogueKeepsItsGoodStylesAndNamesEachBadOne) {
    const std::string previous = Platform::AssetCache::Root();
    Platform::AssetCache::SetRoot(std::string(SR_TEST_FIXTURES) + "/economy");
    const auto* catalog = Platform::AssetCache::Load<ShoeStyleCatalog>("data/DamagedStyles");
    // Put back straight after the load and before the first assertion, so that a failure cannot
    // leave later tests reading from the fixtures folder.
    Platform::AssetCache::SetRoot(previous);
    ASSERT_NE(catalog, nullptr);
    ASSERT_EQ(catalog->styles.size(), 2u);
    EXPECT_EQ(catalog->styles[0].id, "plain");
    EXPECT_EQ(catalog->styles[0].name, "Plain");
    EXPECT_EQ(catalog->styles[1].id, "red");
    EXPECT_EQ(catalog->styles[1].soleColor, Platform::ColorRGBA(1, 0, 0, 1));
    // Errors number the entries by their place in the file, not in the kept list: the file's
    // styles[1] is the one without an id, while styles[1] of the result is red.
    EXPECT_TRUE(ErrorMentions({"DamagedStyles", "styles[1]", "no id"}));
    EXPECT_TRUE(ErrorMentions({"DamagedStyles", "styles[2]", "repeats", "plain"}));
    EXPECT_TRUE(ErrorMentions({"DamagedStyles", "styles[3]", "cheat", "negative price"}));
}

TEST_F(ShoeStyleCatalogTest, AStoredChoiceCountsOnlyForAnOwnedStyleOfTheCatalogue) {
    const auto* catalog = Platform::AssetCache::Load<ShoeStyleCatalog>("data/ShoeStyles");
    ASSERT_NE(catalog, nullptr);
    // The comparisons below are by address, so Selected has to return the catalogue's own entry
    // and not a copy.
    const auto* free = catalog->Default();
    auto& store = Platform::PrefStore::Current();
    EXPECT_EQ(ShoeStyleSave::Selected(*catalog), free) << "nothing stored";
    EXPECT_TRUE(ShoeStyleSave::IsOwned(*catalog, free->id));
    // A choice the player never paid for, a style that is gone, and a damaged value.
    for (const char* stored : {"gold", "retired_style", ""}) {
        SCOPED_TRACE(stored);
        store.SetString(ShoeStyleSave::SelectedKey, stored);
        // Every unusable choice falls back to the free style, so callers get a style to wear
        // whatever the store holds.
        EXPECT_EQ(ShoeStyleSave::Selected(*catalog), free);
    }
    // Only a stored 1 marks a style as owned. The catalogue does have a gold style, so the
    // ownership mark is the one thing that can refuse it here.
    store.SetInt(std::string(ShoeStyleSave::OwnedKeyPrefix) + "gold", 7);  // not a 1
    store.SetString(ShoeStyleSave::SelectedKey, "gold");
    EXPECT_EQ(ShoeStyleSave::Selected(*catalog), free);
    // The choice of gold is still stored from above. Ownership is checked when the choice is read,
    // so marking it owned is enough to make the choice count.
    ShoeStyleSave::SetOwned("gold");
    EXPECT_EQ(ShoeStyleSave::Selected(*catalog), catalog->Find("gold"));
}

}  // namespace
