#pragma once
// The buying rule of the shoe style shop. Gold is spent through the on-screen gold
// counter, the one place amounts change: a style is bought only when the counter shows at
// least its price, so gold never goes below zero, and a refused purchase changes nothing.
#include "economy/CurrencyController.h"
#include "economy/ShoeStyle.h"

#include <cstdint>

namespace Casual::Scripts {

class Shop {
public:
    // NoSuchStyle: the style is not the catalogue's own, so it could not be stored.
    enum class Result : int32_t { Bought, AlreadyOwned, NotEnoughGold, NoGoldCounter, NoSuchStyle };

    // Buys `style` with the gold of `goldCounter` and stores it as owned. Does not wear it.
    static Result Buy(const ShoeStyleCatalog& catalog, const ShoeStyle& style,
                      CurrencyController* goldCounter);
};

}  // namespace Casual::Scripts
