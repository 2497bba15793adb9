/*
 * Answers look-ups by currency and passes earned and spent announcements on to static events. The
 * announcements need no manager object, while icons and templates come from the component's own
 * currencyData.
 */
#include "economy/CurrencyManager.h"

#include "platform/core/Log.h"

namespace Casual::Scripts {

CurrencyManager::~CurrencyManager() {
    // A newer manager may have taken over the pointer: with A built, then B, destroying A must
    // leave it on B.
    if (instance == this) instance = nullptr;
}

float CurrencyManager::GetCurrencyValue(CurrencyType currencyType) const {
    // Reads the stored amount, not a counter; the start value behind it comes from the manager in
    // `instance`, which need not be this one.
    return CurrencySaveController::GetCurrentAmount(currencyType);
}

Platform::Sprite* CurrencyManager::GetCurrencyIcon(CurrencyType currencyType) const {
    const auto* entry = currencyData.Get(currencyType);
    // Only a missing entry is logged; an entry without an icon gives null silently.
    if (!entry)
        Platform::Log::Error(std::string("CurrencyManager: no data for currency ") +
                             Platform::EnumName(currencyType));
    return entry ? entry->icon : nullptr;
}

Platform::NodeTemplate* CurrencyManager::GetCurrencyTemplate(CurrencyType currencyType) const {
    const auto* entry = currencyData.Get(currencyType);
    if (!entry)
        Platform::Log::Error(std::string("CurrencyManager: no data for currency ") +
                             Platform::EnumName(currencyType));
    return entry ? entry->currencyTemplate : nullptr;
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, Platform::Vec2 viewportPosition,
                                       int animatedCurrencyCount, float earnedAmount) {
    // Raises only the positioned event, never CurrencyEarned as well, so a listener to both counts
    // an earning once.
    CurrencyEarnedViewportPosition.Raise(currencyType, viewportPosition, animatedCurrencyCount, earnedAmount);
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, float earnedAmount) {
    CurrencyEarned.Raise(currencyType, earnedAmount);
}

void CurrencyManager::OnCurrencySpent(CurrencyType currencyType, float spentAmount) {
    CurrencySpent.Raise(currencyType, spentAmount);
}

}  // namespace Casual::Scripts
