#pragma once
// The price label that floats with the shoe, and the collector of the money items on the
// track (tagged "Money"): each adds moneyPrice to the label and to the run's money and
// leaves a small effect behind. Gates and attachments move the label by their reward.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <vector>

namespace RunnerTools::Scripts {

class MoneyCollector : public Platform::Component {
public:
    int32_t totalPrice = 0;   // the shoe's shown price; may go below zero; 0 at the start by default
    int32_t moneyPrice = 10;  // what one money item is worth; 10 by default

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    // Adds `amount` (negative to charge) to totalPrice and shows the new price.
    void UpdateMoneyForUpgrades(int amount);
    // A copy of the collect effect, at the effect parent's origin, upright in the world.
    void PlayMoneyEffect();

private:
    void ShowPrice();
    void PrepareEffects();

    Platform::Ref<Platform::TextLabel> _priceText;     // shows totalPrice; none by default
    Platform::NodeTemplate* _moneyEffect = nullptr;    // made for each money item collected; none by default
    Platform::Ref<Platform::SceneNode> _parentObject;  // where those effects are placed; none by default

    std::vector<Platform::Ref<Platform::SceneNode>>
        effects_;  // copies made so far, woken again once played out
};
SR_DECLARE_COMPONENT(MoneyCollector);

}  // namespace RunnerTools::Scripts
