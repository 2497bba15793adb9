// The shop's buying rule where the page cannot help it: no gold counter to pay with, or a
// style that is not the catalogue's own. Nothing is bought, nothing is spent.
#include "economy/CurrencyManager.h"
#include "economy/ShoeStyleSave.h"
#include "economy/Shop.h"
#include "platform/core/AssetCache.h"
#include "platform/store/PrefStore.h"
#include "support/GameFixture.h"

using Casual::Scripts::CurrencyManager;
using Casual::Scripts::CurrencySaveController;
using Casual::Scripts::ShoeStyle;
using Casual::Scripts::ShoeStyleCatalog;
using Casual::Scripts::ShoeStyleSave;
using Casual::Scripts::Shop;

namespace {

class ShopTest : public TestSupport::GameFixture {};

TEST_F(ShopTest, WithoutAGoldCounterOrForAStyleFromElsewhereNothingIsBoughtOrSpent) {
    const auto* catalog = Platform::AssetCache::Load<ShoeStyleCatalog>("data/ShoeStyles");
    ASSERT_TRUE(catalog && catalog->styles.size() > 1);
    Platform::PrefStore::Current().SetFloat(CurrencySaveController::Gold, 100000);
    int spends = 0;
    CurrencyManager::CurrencySpent.Subscribe(this,
                                             [&](CurrencySaveController::CurrencyType, float) { ++spends; });

    const ShoeStyle& forSale = catalog->styles[1];
    ShoeStyle lookalike = forSale;  // same id, not the catalogue's entry
    EXPECT_EQ(Shop::Buy(*catalog, forSale, nullptr), Shop::Result::NoGoldCounter);
    EXPECT_TRUE(ErrorMentions({"no gold counter", forSale.id}));
    EXPECT_EQ(Shop::Buy(*catalog, lookalike, nullptr), Shop::Result::NoSuchStyle);
    EXPECT_TRUE(ErrorMentions({"not a style of", "ShoeStyles"}));
    // The free style is owned already: nothing to pay, with or without a counter.
    EXPECT_EQ(Shop::Buy(*catalog, catalog->styles.front(), nullptr), Shop::Result::AlreadyOwned);

    CurrencyManager::CurrencySpent.UnsubscribeAll(this);
    EXPECT_EQ(spends, 0);
    EXPECT_FALSE(ShoeStyleSave::IsOwned(*catalog, forSale.id));
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencySaveController::CurrencyType::Gold),
              100000.0f);
}

}  // namespace
