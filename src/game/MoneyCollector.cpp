#include "game/MoneyCollector.h"

#include "economy/CurrencyManager.h"
#include "game/EventManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "services/BurstEffects.h"

#include <string>

namespace RunnerTools::Scripts {

using Platform::Log;

namespace {
constexpr const char* kMoneyTag = "Money";
}

void MoneyCollector::Reflect(Platform::FieldVisitor& v) {
    v("_priceText", _priceText);
    v("_moneyEffect", _moneyEffect);
    v("_parentObject", _parentObject);
    v("totalPrice", totalPrice);
    v("moneyPrice", moneyPrice);
}

void MoneyCollector::Awake() {
    ShowLabel(false);
    Game::EventManager::GameplayStarted.Subscribe(this, &MoneyCollector::OnGameplayStarted);
}

// The label starts with the authored price, so that it never shows a stale text.
void MoneyCollector::Start() {
    ShowPrice();
}

void MoneyCollector::OnDestroy() {
    Game::EventManager::GameplayStarted.Unsubscribe(this, &MoneyCollector::OnGameplayStarted);
}

void MoneyCollector::ShowLabel(bool shown) {
    // A label on the collector's own node stays: hiding it would stop the collecting too.
    Platform::TextLabel* label = _priceText.Get();
    if (label && &label->Node() != &Node()) label->Node().SetActive(shown);
}

void MoneyCollector::OnTriggerEnter(Platform::Collider& other) {
    Platform::SceneNode& item = other.Node();
    if (!item.CompareTag(kMoneyTag)) return;
    totalPrice += moneyPrice;
    item.SetActive(false);
    ShowPrice();
    PlayMoneyEffect();
    Casual::Scripts::CurrencyManager::OnCurrencyEarned(
        Casual::Scripts::CurrencySaveController::CurrencyType::InGameCurrency,
        static_cast<float>(moneyPrice));
}

void MoneyCollector::UpdateMoneyForUpgrades(int amount) {
    totalPrice += amount;
    ShowPrice();
}

void MoneyCollector::PlayMoneyEffect() {
    if (!_moneyEffect) {
        ErrorOn(*this, "'_moneyEffect' is not set; no effect is shown");
        return;
    }
    Platform::SceneNode* parent = _parentObject.Get();
    if (!parent) {
        ErrorOn(*this, "'_parentObject' is not set; the effect is placed on the collector itself");
        parent = &Node();
    }
    // The scene's shared bursts draw it without a copy of its own, where the scene has them.
    if (Game::BurstEffects::Play(*_moneyEffect, parent->Position())) return;
    if (Platform::SceneNode* effect = Platform::Instantiate(*_moneyEffect, parent, false)) {
        effect->SetLocalPosition(Platform::Vec3(0));
        effect->SetRotation(Platform::Quat(1, 0, 0, 0));
    }
}

void MoneyCollector::ShowPrice() {
    if (Platform::TextLabel* label = _priceText.Get())
        label->SetText(std::to_string(totalPrice));
    else
        ErrorOn(*this, "'_priceText' is not set; the price is not shown");
}

}  // namespace RunnerTools::Scripts
