/*
 * Draws one shop card from a style and a state, and remembers that state for CurrentState. Show
 * rewrites every part that is set on each call, so the page can call it again after a purchase or
 * a language change without clearing anything first.
 */
#include "ui/menu/ShopItem.h"

#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"

#include <string>

namespace UI::Panels {

namespace {
// The card's face: plain for sale and owned, a warm gold for the style being worn.
constexpr Platform::ColorRGBA kPlainFace{1, 1, 1, 1};
constexpr Platform::ColorRGBA kWornFace{1, 0.86f, 0.45f, 1};
}  // namespace

void ShopItem::Reflect(Platform::FieldVisitor& v) {
    v("button", button);
    v("frame", frame);
    v("icon", icon);
    v("nameText", nameText);
    v("priceText", priceText);
    v("priceGroup", priceGroup);
    v("stateGroup", stateGroup);
    v("stateText", stateText);
}

void ShopItem::Show(const Casual::Scripts::ShoeStyle& style, State state) {
    _state = state;
    const auto& localization = Platform::Services::Localization();
    if (icon) icon->sprite = style.icon;
    if (nameText) nameText->SetText(localization.TranslateOr(style.name));
    if (priceText) priceText->SetText(std::to_string(style.price));
    // Price and state exclude each other: ForSale shows the first group, Owned and Worn the
    // second. A card for sale also gets "Wear", unseen in its hidden group.
    if (priceGroup) priceGroup->SetActive(state == State::ForSale);
    if (stateGroup) stateGroup->SetActive(state != State::ForSale);
    if (stateText) stateText->SetText(localization.TranslateOr(state == State::Worn ? "Wearing" : "Wear"));
    if (frame) frame->color = state == State::Worn ? kWornFace : kPlainFace;
}

}  // namespace UI::Panels
