#pragma once
// Where the currency amounts live in the preference store. The authored start value is
// only a default for reading; it is never written by itself.
#include "platform/core/FieldVisitor.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Casual::Scripts {

class CurrencySaveController {
public:
    enum class CurrencyType : int32_t { Gold = 0, Gem = 1, LeaderboardPoint = 2, InGameCurrency = 3 };

    static constexpr const char* Gold = "GoldCurrency";
    static constexpr const char* Diamond = "DiamondCurrency";
    static constexpr const char* LeaderboardPoint = "LeaderboardPoint";

    // The stored amount, with the currency manager's start value as the default; 0 for the
    // run's money, which is never stored. An amount stored as an integer or as numeric text
    // is read as it is; a value that is no amount is kept aside and the default served.
    static float GetCurrentAmount(CurrencyType currencyType);
    static void SetCurrencyAmount(CurrencyType currencyType, float amount);

private:
    static std::optional<std::string> GetKey(CurrencyType currencyType);
};

}  // namespace Casual::Scripts

SR_ENUM(Casual::Scripts::CurrencySaveController::CurrencyType, Gold, Gem, LeaderboardPoint, InGameCurrency);
