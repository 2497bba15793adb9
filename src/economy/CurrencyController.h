#pragma once
// An on-screen counter for one currency, and the only place where amounts change: it
// listens to the currency hub, keeps its own running amount, stores every change and
// redraws. An amount earned at a screen point sends a burst of icons flying into it; the
// number shows the amount when the flight time has passed, but the store has it at once, so
// quitting during the flight (or the counter going away) loses nothing. A burst announced
// while the counter is hidden (the menu behind a result screen) flies once it shows.
#include "economy/CurrencySaveController.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/math/FloatCurve.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "services/ObjectPool.h"

#include <vector>

namespace Casual::Scripts {

struct MoveData {
    float spawnRange = 500;       // radius of the scatter around the spawn point, canvas units
    float spawnDuration = 0.5f;   // seconds of the scatter and of the grow-in
    float UIMoveDurtaion = 1.3f;  // seconds of the flight into the counter
    float scaleDuration = 1.5f;   // seconds of the shrink after an icon is back

    void Reflect(Platform::FieldVisitor& v) {
        v("spawnRange", spawnRange);
        v("spawnDuration", spawnDuration);
        v("UIMoveDurtaion", UIMoveDurtaion);
        v("scaleDuration", scaleDuration);
    }
};

class CurrencyController : public Platform::Component {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;

    // The number. Default none.
    Platform::Ref<Platform::TextLabel> currencyText;
    // Supplies the flying icons; its rect is the space they fly in, towards its origin. Default none.
    Platform::Ref<Game::ObjectPool> currencyPool;
    // Curve of the shrink an icon gets once it is back. Default linear.
    Platform::FloatCurve scaleEase;
    // The counter's icon. Default none.
    Platform::Ref<Platform::UiImage> currencyIcon;
    // Burst timings and distances.
    MoveData moveData;
    // Which currency this counter shows. Default Gold.
    CurrencyType currencyType = CurrencyType::Gold;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void AddCurrencyNoAnim(float amount);
    void AddCurrencyViewPortPoint(Platform::Vec2 viewPortPoint, int count, float added);
    float GetCurrentAmount() const { return _currencyAmount; }
    // Shows `value` in the plain number format and stores nothing (the run's reset).
    void SetCurrencyAmount(float value);

private:
    void OnEarnedAt(CurrencyType type, Platform::Vec2 viewportPosition, int count, float amount);
    void OnEarned(CurrencyType type, float amount);
    void OnSpent(CurrencyType type, float amount);
    void UpdateMoneyText();
    void Init();
    // Takes the stored amount first if an amount comes before the counter's first frame.
    void EnsureInit();
    // The shown amount plus what is still flying in.
    void Store() const;
    void PlayBurst(Platform::Vec2 viewPortPoint, int count, float added);

    struct WaitingBurst {
        Platform::Vec2 viewPortPoint;
        int count;
        float added;
    };

    Platform::Ref<Platform::Canvas> _canvas;
    float _currencyAmount = 0;
    float _amountInFlight = 0;
    std::vector<WaitingBurst> _waitingBursts;  // announced while hidden
    bool _initialised = false;
    Platform::Ref<Platform::UiRect> _rectTransform;
};
SR_DECLARE_COMPONENT(CurrencyController);

}  // namespace Casual::Scripts
