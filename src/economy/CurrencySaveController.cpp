/*
 * Maps each currency to a preference key and reads or writes its amount there. A read falls back
 * to the start value held by the current CurrencyManager, and to 0 without a manager or an entry.
 * Reading never writes that fallback.
 */
#include "economy/CurrencySaveController.h"

#include "economy/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Casual::Scripts {

std::optional<std::string> CurrencySaveController::GetKey(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Gold:
            return Gold;
        case CurrencyType::Gem:
            return Diamond;
        case CurrencyType::LeaderboardPoint:
            return LeaderboardPoint;
        default:
            // InGameCurrency ends here: without a key it reads as 0 and its writes are dropped. A
            // new currency needs a case above to be stored.
            return std::nullopt;
    }
}

float CurrencySaveController::GetCurrentAmount(CurrencyType currencyType) {
    const auto key = GetKey(currencyType);
    if (!key) return 0.0f;
    float startValue = 0.0f;
    if (CurrencyManager* manager = CurrencyManager::instance)
        if (const auto* entry = manager->currencyData.Get(currencyType)) startValue = entry->startValue;
    auto& prefs = Platform::PrefStore::Current();
    // Tested before the number is read, so that a fresh install is not reported as a damaged
    // value.
    if (!prefs.HasKey(*key)) return startValue;
    // Any number is taken (an integer amount is as good as a float one); what is no amount
    // at all is kept aside before the next earning overwrites it.
    const auto stored = prefs.GetNumber(*key);
    if (!stored || !std::isfinite(*stored)) {
        Platform::Log::Error(std::string("currency: '") + *key +
                             "' does not hold an amount; it is kept aside and " + "the start value is used");
        prefs.KeepAside(*key, "not a currency amount");
        return startValue;
    }
    // Clamped while still a double, because converting a double beyond float's range is undefined.
    // A stored 1e300 becomes about 3.4e38.
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(*stored, -largest, largest));
}

void CurrencySaveController::SetCurrencyAmount(CurrencyType currencyType, float amount) {
    if (const auto key = GetKey(currencyType)) Platform::PrefStore::Current().SetFloat(*key, amount);
}

}  // namespace Casual::Scripts
