// Currency amounts as a damaged or older store may hold them: an amount of any numeric kind
// is the player's and is read as it is; anything else is kept aside before it is replaced.
#include "economy/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/store/ScopedStore.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreTestSupport.h"
#include "support/EngineFixture.h"

using namespace Casual::Scripts;
using CurrencyType = CurrencySaveController::CurrencyType;
using Platform::Log;

namespace {

struct StoreOnDisk {
    StoreOnDisk() { Platform::StoreFile::Open(path).reset(); }
    StoreTest::TempFolder folder;
    const std::filesystem::path path = folder / Platform::StoreFile::kFileName;
};

class StoredAmountTest : public StoreOnDisk, public TestSupport::EngineFixture {
protected:
    StoredAmountTest() {
        Log::ClearErrors();
        Log::SetQuiet(true);
        manager_ = Node("Currency")->AddComponent<CurrencyManager>();
        manager_->currencyData[CurrencyType::Gold].startValue = 50;
    }
    ~StoredAmountTest() override { Log::SetQuiet(false); }

    void StoreGold(const std::string& sqlValue) {
        ASSERT_EQ(StoreTest::Query(path, "DELETE FROM kept_aside"), "<no row>");
        ASSERT_EQ(
            StoreTest::Query(path, "INSERT OR REPLACE INTO prefs VALUES ('GoldCurrency', " + sqlValue + ")"),
            "<no row>");
    }

    CurrencyManager* manager_;
};

TEST_F(StoredAmountTest, AnAmountOfEveryNumericKindIsReadAndWhatIsNoAmountIsKeptAside) {
    struct Case {
        const char* stored;  // as SQL
        float amount;
        const char* keptAside;
    };
    const Case cases[] = {
        {"800", 800.0f, "<no row>"},   {"800.5", 800.5f, "<no row>"}, {"'800'", 800.0f, "<no row>"},
        {"-20", -20.0f, "<no row>"},   {"'lots'", 50.0f, "'lots'"},   {"9e999", 50.0f, "Inf"},
        {"x'0320'", 50.0f, "X'0320'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreGold(c.stored);
        {
            Platform::ScopedStore store(Platform::StoreFile::Open(path));
            EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold), c.amount);
            // Earning writes the new total: only now may the old value be replaced.
            CurrencySaveController::SetCurrencyAmount(CurrencyType::Gold, c.amount + 100.0f);
            EXPECT_EQ(CurrencySaveController::GetCurrentAmount(CurrencyType::Gold), c.amount + 100.0f);
        }
        EXPECT_EQ(StoreTest::Query(path, "SELECT quote(value) FROM kept_aside WHERE key = 'GoldCurrency'"),
                  c.keptAside);
    }
}

}  // namespace
