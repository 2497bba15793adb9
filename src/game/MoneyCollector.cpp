#include "game/MoneyCollector.h"

#include "economy/CurrencyManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"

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

// The label starts with the authored price, so that it never shows a stale text.
void MoneyCollector::Start() {
    ShowPrice();
    PrepareEffects();
}

void MoneyCollector::PrepareEffects() {
    Platform::SceneNode* parent = _parentObject.Get();
    if (!_moneyEffect || !parent) return;  // reported when an effect is wanted
    // Made while the level is built, resting inactive: money items come close together and
    // each effect plays about a second, so a few cover a run without copying during play.
    constexpr int kPreparedEffects = 6;
    effects_.reserve(kPreparedEffects * 2);
    for (int i = 0; i < kPreparedEffects; ++i) {
        Platform::SceneNode* effect = Platform::Instantiate(*_moneyEffect, parent, false);
        if (!effect) return;
        effect->SetActive(false);
        effects_.push_back(effect);
    }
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
    // An effect that has played out is woken again instead of copied: a copy per money
    // item would pile up under the shoe for the rest of the run and cost heap every time.
    Platform::SceneNode* effect = nullptr;
    for (auto& made : effects_) {
        Platform::SceneNode* node = made.Get();
        if (!node || node->Parent() != parent) continue;
        // One still resting, or one whose particles are over (one without any never is).
        auto* particles = node->GetComponent<Platform::ParticleSystem>();
        if (!node->ActiveSelf() || (particles && particles->IsStopped())) {
            node->SetActive(false);
            node->SetActive(true);
            effect = node;
            break;
        }
    }
    if (!effect) {
        effect = Platform::Instantiate(*_moneyEffect, parent, false);
        if (!effect) return;
        std::erase_if(effects_, [](const Platform::Ref<Platform::SceneNode>& e) { return !e; });
        effects_.push_back(effect);
    }
    effect->SetLocalPosition(Platform::Vec3(0));
    effect->SetRotation(Platform::Quat(1, 0, 0, 0));
}

void MoneyCollector::ShowPrice() {
    if (Platform::TextLabel* label = _priceText.Get())
        label->SetText(std::to_string(totalPrice));
    else
        ErrorOn(*this, "'_priceText' is not set; the price is not shown");
}

}  // namespace RunnerTools::Scripts
