#pragma once
// One shoe style on the shop page: its picture, name, and either its price (for sale) or
// what it is to the player (owned, worn). The page fills it and listens to its button.
#include "economy/ShoeStyle.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

#include <cstdint>

namespace UI::Panels {

class ShopItem : public Platform::Component {
public:
    enum class State : int32_t { ForSale, Owned, Worn };

    Platform::Ref<Platform::Button> button;         // the whole card; none
    Platform::Ref<Platform::UiImage> frame;         // the card's face, tinted by state; none
    Platform::Ref<Platform::UiImage> icon;          // the style's picture; none
    Platform::Ref<Platform::TextLabel> nameText;    // none
    Platform::Ref<Platform::TextLabel> priceText;   // the gold price, beside a coin; none
    Platform::Ref<Platform::SceneNode> priceGroup;  // the coin and the price, shown only for sale; none
    Platform::Ref<Platform::SceneNode> stateGroup;  // what the player has of it, shown once owned; none
    Platform::Ref<Platform::TextLabel> stateText;   // "Wear" or "Wearing"; none

    void Reflect(Platform::FieldVisitor& v) override;

    void Show(const Casual::Scripts::ShoeStyle& style, State state);
    State CurrentState() const { return _state; }

private:
    State _state = State::ForSale;
};
SR_DECLARE_COMPONENT(ShopItem);

}  // namespace UI::Panels

SR_ENUM(UI::Panels::ShopItem::State, ForSale, Owned, Worn);
