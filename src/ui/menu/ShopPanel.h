#pragma once
// The shop page of the menu: a scrolling grid with a card per shoe style. A press on a
// style for sale buys it with gold when the gold counter shows enough, and the shoe wears
// it at once; without enough gold the purchase is refused with a message and the gold
// stays as it was. A press on an owned style wears it. The cards are built from
// `itemTemplate` when the page wakes and refreshed every time it is shown and whenever
// the language changes (the settings open over any page).
#include "economy/CurrencyController.h"
#include "economy/ShoeStyle.h"
#include "economy/Shop.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "ui/UIPanel.h"
#include "ui/menu/ShopItem.h"

#include <string>
#include <vector>

namespace UI::Panels {

class ShopPanel : public UIPanel {
public:
    // How long a refusal stays on screen, seconds.
    static constexpr float kMessageSeconds = 2.0f;

    Casual::Scripts::ShoeStyleCatalog* catalog = nullptr;  // what is for sale; none
    Platform::NodeTemplate* itemTemplate = nullptr;        // a card, with a ShopItem on its root; none
    Platform::Ref<Platform::UiRect> content;               // where the cards go (a grid); none
    Platform::Ref<Casual::Scripts::CurrencyController> goldCounter;  // pays for the styles; none
    Platform::Ref<Platform::SceneNode> message;                      // shown while it tells something; none
    Platform::Ref<Platform::TextLabel> messageText;                  // why a purchase failed; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // What a press on the card of style `index` did; a card with no style buys nothing.
    Casual::Scripts::Shop::Result Press(size_t index);
    const std::vector<Platform::Ref<ShopItem>>& Items() const { return _items; }

protected:
    void OnShowPanel() override;

private:
    void Refresh();
    void OnLanguageChanged(const std::string& language);
    void ShowMessage(const char* phrase);
    void HideMessage();

    std::vector<Platform::Ref<ShopItem>> _items;
    Platform::DelayedCall _hideMessage;
};
SR_DECLARE_COMPONENT(ShopPanel);

}  // namespace UI::Panels
