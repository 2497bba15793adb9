/*
 * Keeps one currency's counter on screen in step with what is earned and spent, and saves the
 * total. CurrencyManager's events come in through the three handlers, which drop other currencies.
 * Plain changes reach the counter at once, while an earning with a screen position first plays a
 * burst of flying icons. During that time its amount sits in _amountInFlight, and the saved value
 * is the shown amount plus the amount in flight. Bursts that arrive while the node is inactive
 * wait for OnEnable.
 */
#include "economy/CurrencyController.h"

#include "economy/BigNumberConverter.h"
#include "economy/CurrencyManager.h"
#include "platform/core/Random.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSpace.h"

#include <cmath>
#include <cstdio>

namespace Casual::Scripts {

using Platform::Vec2;
using Platform::Vec3;

namespace {
// The square root spreads points evenly over the disc: a quarter of them fall within half the
// radius, matching that area's share. Without it they would crowd the centre.
Vec2 InsideUnitCircle() {
    const float angle = Platform::Random::Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(Platform::Random::Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// The plain number format: whole numbers without decimals, others as short as they read.
std::string PlainNumber(float value) {
    char buf[48];
    if (std::floor(value) == value && std::fabs(value) < 1e15f)
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
    else
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}
}  // namespace

// Only the fields set from outside are visited; the running amounts and waiting bursts are not.
void CurrencyController::Reflect(Platform::FieldVisitor& v) {
    v("currencyText", currencyText);
    v("currencyPool", currencyPool);
    v("scaleEase", scaleEase);
    v("currencyIcon", currencyIcon);
    v("moveData", moveData);
    v("currencyType", currencyType);
}

void CurrencyController::Awake() {
    CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(this, &CurrencyController::OnEarnedAt);
    CurrencyManager::CurrencyEarned.Subscribe(this, &CurrencyController::OnEarned);
    CurrencyManager::CurrencySpent.Subscribe(this, &CurrencyController::OnSpent);
}

void CurrencyController::Start() {
    if (!_initialised) Init();
}

// Events can arrive between Awake and Start. Init overwrites _currencyAmount, so it has to run
// before an event's amount is added, and only once.
void CurrencyController::EnsureInit() {
    if (!_initialised) Init();
}

void CurrencyController::Init() {
    _initialised = true;
    _canvas = Node().GetComponentInParent<Platform::Canvas>();
    if (currencyPool) _rectTransform = currencyPool->Node().GetComponent<Platform::UiRect>();
    CurrencyManager* manager = CurrencyManager::instance;
    _currencyAmount = manager ? manager->GetCurrencyValue(currencyType) : 0.0f;
    UpdateMoneyText();
    if (!manager) return;
    if (currencyIcon) {
        if (Platform::Sprite* icon = manager->GetCurrencyIcon(currencyType)) currencyIcon->sprite = icon;
    }
    if (currencyPool)
        if (Platform::NodeTemplate* tpl = manager->GetCurrencyTemplate(currencyType))
            currencyPool->poolObject = tpl;
}

void CurrencyController::OnEarnedAt(CurrencyType type, Vec2 viewportPosition, int count, float amount) {
    if (type != currencyType) return;
    EnsureInit();
    AddCurrencyViewPortPoint(viewportPosition, count, amount);
}

void CurrencyController::OnEarned(CurrencyType type, float amount) {
    if (type != currencyType) return;
    EnsureInit();
    AddCurrencyNoAnim(amount);
}

void CurrencyController::OnSpent(CurrencyType type, float amount) {
    if (type != currencyType) return;
    EnsureInit();
    // Nothing to lose at exactly 0: the counter never goes below it from there.
    if (_currencyAmount != 0.0f) AddCurrencyNoAnim(-amount);
}

void CurrencyController::AddCurrencyNoAnim(float amount) {
    _currencyAmount += amount;
    Store();
    UpdateMoneyText();
}

// With 100 shown, a burst of 50 saves 150 at once while the counter still reads 100. Spending 30
// meanwhile shows 70 and saves 120; when the burst lands, both are 120.
void CurrencyController::Store() const {
    CurrencySaveController::SetCurrencyAmount(currencyType, _currencyAmount + _amountInFlight);
}

void CurrencyController::OnEnable() {
    if (_waitingBursts.empty()) return;
    const std::vector<WaitingBurst> waiting = std::move(_waitingBursts);
    _waitingBursts.clear();
    // Calls PlayBurst directly because these amounts were already counted as in flight when they
    // were queued.
    for (const WaitingBurst& burst : waiting) PlayBurst(burst.viewPortPoint, burst.count, burst.added);
}

void CurrencyController::AddCurrencyViewPortPoint(Vec2 viewPortPoint, int count, float added) {
    _amountInFlight += added;
    Store();
    if (!Node().ActiveInHierarchy()) {
        _waitingBursts.push_back({viewPortPoint, count, added});
        return;
    }
    PlayBurst(viewPortPoint, count, added);
}

// The count sets only the number of icons; the amount is credited once, even when there is no pool
// or it runs out.
void CurrencyController::PlayBurst(Vec2 viewPortPoint, int count, float added) {
    if (currencyPool && _rectTransform) {
        Vec2 local{0, 0};
        const Vec2 screen = Platform::UiSpace::ViewportToScreenPoint(viewPortPoint);
        Platform::UiSpace::ScreenPointToLocalPointInRectangle(*_rectTransform, screen, nullptr, local);
        Game::ObjectPool* pool = currencyPool.Get();
        for (int i = 0; i < count; ++i) {
            Platform::SceneNode* icon = pool->GetObjectFromPool();
            if (!icon) break;
            // The positions below are local to the pool's node, and its origin is where the icons
            // fly to.
            if (icon->Parent() != &pool->Node()) icon->SetParent(&pool->Node(), false);
            const Vec2 start = local + 50.0f * InsideUnitCircle();
            const Vec2 scatter = local + moveData.spawnRange * InsideUnitCircle();
            icon->SetLocalPosition(Vec3(start, 0));
            icon->SetLocalScale(Vec3(0));
            const float step = static_cast<float>(i);
            Platform::Tweens::Scale(icon, 1.0f, moveData.spawnDuration).SetDelay(0.023f * step);
            Platform::Tweens::LocalMove(icon, Vec3(scatter, 0), moveData.spawnDuration)
                .SetDelay(0.036f * step)
                .SetEase(Platform::Ease::InOutSine);
            Platform::Ref<Platform::SceneNode> iconRef(icon);
            Platform::Ref<Game::ObjectPool> poolRef(pool);
            // The delay lets this move begin just as the same icon's scatter move ends. The
            // callback tests both references, since the icon or pool may be gone by then.
            Platform::Tweens::LocalMove(icon, Vec3(0), moveData.UIMoveDurtaion)
                .SetDelay(0.036f * step + moveData.spawnDuration)
                .SetEase(Platform::Ease::InCubic)
                .OnComplete([iconRef, poolRef] {
                    if (iconRef && poolRef) poolRef->SendToPool(iconRef.Get());
                });
        }
    }
    // Fires when the first icon lands; later ones follow 0.036 apart. The amount leaves the
    // in-flight sum before it is added to the counter, so the saved total does not change.
    Platform::DelayedCall(moveData.spawnDuration + moveData.UIMoveDurtaion, [this, added] {
        _amountInFlight -= added;
        AddCurrencyNoAnim(added);
    }).SetLink(this);
}

// Shows the number unshortened, 1500 rather than 1.5K, and does not save it; the next Store call
// does.
void CurrencyController::SetCurrencyAmount(float value) {
    _currencyAmount = value;
    if (currencyText) currencyText->SetText(PlainNumber(value));
}

void CurrencyController::UpdateMoneyText() {
    if (currencyText) currencyText->SetText(BigNumberConverter::ConvertBigNumber(_currencyAmount, ""));
}

}  // namespace Casual::Scripts
