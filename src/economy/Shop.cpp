/*
 * Runs a purchase as a row of checks, then announces the spend and records the style as owned. All
 * refusals return before either step.
 */
#include "economy/Shop.h"

#include "economy/CurrencyManager.h"
#include "economy/ShoeStyleSave.h"
#include "platform/core/Log.h"

namespace Casual::Scripts {

Shop::Result Shop::Buy(const ShoeStyleCatalog& catalog, const ShoeStyle& style,
                       CurrencyController* goldCounter) {
    // Compares addresses, not ids: a copy of a catalogue style is refused, so pass the pointer
    // from Find or an element of `styles`.
    if (catalog.Find(style.id) != &style) {
        Platform::Log::Error("Shop: '" + style.id + "' is not a style of " + catalog.AssetPath() +
                             "; nothing is bought");
        return Result::NoSuchStyle;
    }
    // The catalogue's first style always ends here, whatever its price.
    if (ShoeStyleSave::IsOwned(catalog, style.id)) return Result::AlreadyOwned;
    if (!goldCounter || goldCounter->currencyType != CurrencySaveController::CurrencyType::Gold) {
        Platform::Log::Error("Shop: no gold counter to pay for '" + style.id + "' with; nothing is bought");
        return Result::NoGoldCounter;
    }
    const float price = static_cast<float>(style.price);
    // An exact match is enough: 100 gold buys a style at 100 and leaves 0.
    if (goldCounter->GetCurrentAmount() < price) return Result::NotEnoughGold;
    // A free style costs nothing to announce; the counter would ignore a spend at zero anyway.
    if (price > 0) CurrencyManager::OnCurrencySpent(CurrencySaveController::CurrencyType::Gold, price);
    ShoeStyleSave::SetOwned(style.id);
    return Result::Bought;
}

}  // namespace Casual::Scripts
