#include "economy/CurrencySaveController.h"

#include "economy/CurrencyManager.h"
#include "platform/store/PrefStore.h"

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
            return std::nullopt;
    }
}

float CurrencySaveController::GetCurrentAmount(CurrencyType currencyType) {
    const auto key = GetKey(currencyType);
    if (!key) return 0.0f;
    float startValue = 0.0f;
    if (CurrencyManager* manager = CurrencyManager::instance)
        if (const auto* entry = manager->currencyData.Get(currencyType)) startValue = entry->startValue;
    return Platform::PrefStore::Current().GetFloat(*key, startValue);
}

void CurrencySaveController::SetCurrencyAmount(CurrencyType currencyType, float amount) {
    if (const auto key = GetKey(currencyType)) Platform::PrefStore::Current().SetFloat(*key, amount);
}

}  // namespace Casual::Scripts
