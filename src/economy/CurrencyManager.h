#pragma once
// The currency hub: the per-currency data, and the events through which the game announces
// earned and spent amounts. It changes no amount itself; the on-screen counters do.
#include "economy/CurrencySaveController.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/NodeTemplate.h"
#include "platform/render/Sprite.h"
#include "save/SerializedDictionary.h"

namespace Casual::Scripts {

struct CurrencyDataContainer {
    // The amount a fresh install reads. Default 0.
    float startValue = 0;
    // Shown beside the counter. Default none.
    Platform::Sprite* icon = nullptr;
    // The small icon that flies to the counter. Default none.
    Platform::NodeTemplate* currencyTemplate = nullptr;

    void Reflect(Platform::FieldVisitor& v) {
        v("startValue", startValue);
        v("icon", icon);
        v("currencyTemplate", currencyTemplate);
    }
};

class CurrencyData
    : public Save::SerializedDictionary<CurrencySaveController::CurrencyType, CurrencyDataContainer> {};

class CurrencyManager : public Platform::Component {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;

    static inline CurrencyManager* instance = nullptr;

    // Start value, icon and flying template per currency. Default empty.
    CurrencyData currencyData;

    static inline Platform::Event<CurrencyType, Platform::Vec2, int, float> CurrencyEarnedViewportPosition;
    static inline Platform::Event<CurrencyType, float> CurrencyEarned;
    static inline Platform::Event<CurrencyType, float> CurrencySpent;

    CurrencyManager() { instance = this; }
    ~CurrencyManager() override;
    void Reflect(Platform::FieldVisitor& v) override { v("currencyData", currencyData); }

    float GetCurrencyValue(CurrencyType currencyType) const;
    Platform::Sprite* GetCurrencyIcon(CurrencyType currencyType) const;
    Platform::NodeTemplate* GetCurrencyTemplate(CurrencyType currencyType) const;

    // Viewport position: (0, 0) lower left, (1, 1) upper right.
    static void OnCurrencyEarned(CurrencyType currencyType, Platform::Vec2 viewportPosition,
                                 int animatedCurrencyCount, float earnedAmount);
    static void OnCurrencyEarned(CurrencyType currencyType, float earnedAmount);
    static void OnCurrencySpent(CurrencyType currencyType, float spentAmount);
};
SR_DECLARE_COMPONENT(CurrencyManager);

}  // namespace Casual::Scripts
