/*
 * Checks how amounts are shortened for display, and how they are stored and announced when no
 * counter is in the scene. The fixture supplies a manager that holds the start values and a store
 * for the amounts. Reads take the stored amount if there is one and otherwise fall back to the
 * manager's start value, and announcements go out through static events that tests subscribe to.
 */
#include "economy/BigNumberConverter.h"
#include "economy/CurrencyManager.h"
#include "platform/store/PrefStore.h"
#include "platform/store/ScopedStore.h"
#include "support/EngineFixture.h"

using namespace Casual::Scripts;
using CurrencyType = CurrencySaveController::CurrencyType;

namespace {

TEST(BigNumberConverterTest, ShortFormatTable) {
    // The suffix is picked before rounding, so 999.6 rounds to 1000 without a K and 999999 becomes
    // 1000K, not 1M. 1234567 / 1000000 is cut to two decimals, 1.23M. Negative numbers stay
    // unshortened, and numbers too large for the suffixes, or infinite, give an empty text.
    const std::pair<float, const char*> cases[] = {
        {999.4f, "999"},       {999.6f, "1000"},     {1000.0f, "1K"},  {1500.0f, "1.5K"},
        {1234567.0f, "1.23M"}, {999999.0f, "1000K"}, {2.5e9f, "2.5B"}, {-1500.0f, "-1500"},
        {0.0f, "0"},           {-20.0f, "-20"},      {1e33f, ""},      {INFINITY, ""},
    };
    for (auto [number, text] : cases)
        EXPECT_EQ(BigNumberConverter::ConvertBigNumber(number, ""), text) << number;
    // Leaving out the second argument puts a dollar sign in front, which is why the table passes
    // an empty prefix.
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(1500.0f), "$1.5K");
}

class CurrencyStoreTest : public TestSupport::EngineFixture {
protected:
    CurrencyStoreTest() {
        manager_ = Node("Currency")->AddComponent<CurrencyManager>();
        manager_->currencyData[CurrencyType::Gold].startValue = 250;
        manager_->currencyData[CurrencyType::Gem].startValue = 5;
    }
    Platform::ScopedStore store_;
    CurrencyManager* manager_;
};

TEST_F(CurrencyStoreTest, FreshInstallReadsTheStartValueWithoutStoringIt) {
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold), 250.0f);
    EXPECT_EQ(manager_->GetCurrencyValue(CurrencyType::Gem), 5.0f);
    EXPECT_FALSE(Platform::PrefStore::Current().HasKey("GoldCurrency"));
    // A negative fraction must come back as it went in, neither clamped to 0 nor rounded.
    CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, -30.5f);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold), -30.5f);
    EXPECT_EQ(Platform::PrefStore::Current().GetFloat("GoldCurrency"), -30.5f);
}

TEST_F(CurrencyStoreTest, TheRunsMoneyIsNeverStored) {
    CurrencySaveController::SetCurrencyAmount(CurrencyType::InGameCurrency, 140);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::InGameCurrency), 0.0f);
}

TEST_F(CurrencyStoreTest, AnnouncementsReachSubscribersWithTheirArguments) {
    std::vector<std::pair<CurrencyType, float>> earned;
    CurrencyManager::CurrencyEarned.Subscribe(this,
                                              [&](CurrencyType t, float a) { earned.emplace_back(t, a); });
    CurrencyManager::OnCurrencyEarned(CurrencyType::InGameCurrency, 20);
    CurrencyManager::OnCurrencySpent(CurrencyType::InGameCurrency, 20);  // nobody listens: nothing happens
    // The event is static and the handler refers to a local vector, so it has to be removed before
    // the test ends.
    CurrencyManager::CurrencyEarned.UnsubscribeAll(this);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0], std::make_pair(CurrencyType::InGameCurrency, 20.0f));
}

}  // namespace
