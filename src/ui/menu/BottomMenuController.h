#pragma once
// The menu's page bar: shop, inventory, main menu, upgrade and event. A press selects its
// button (it widens, the others collapse) and moves the highlight under it, then announces
// the page on OnPanelActivated. A button whose page is set also brings that page in: the
// old page slides out and the new one in, in the direction their `order` says (the pages
// stand in the bar's order), and the old one is hidden once it is out of sight. A button
// without a page only animates the bar. The bar starts with the main menu selected.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/UiRect.h"
#include "ui/UIPanel.h"
#include "ui/menu/BottomMenuButton.h"
#include "ui/menu/InventoryPanel.h"
#include "ui/menu/MainMenu.h"

#include <cstdint>
#include <vector>

namespace UI::Panels {

class BottomMenuController : public Platform::Component {
public:
    enum class PanelType : int32_t { Shop = 0, Inventory = 1, MainMenu = 2, Upgrade = 3, Event = 4 };

    // Raised after a page button was selected, with its page.
    Platform::Event<PanelType> OnPanelActivated;

    Platform::Ref<MainMenu> mainMenu;                 // the main page; none
    Platform::Ref<InventoryPanel> inventoryPanel;     // the inventory page; none
    Platform::Ref<UIPanel> upgradePanel;              // the upgrade page; none
    Platform::Ref<UIPanel> shopPanel;                 // the shop page; none
    Platform::Ref<UIPanel> eventPanel;                // the event page; none
    Platform::Ref<BottomMenuButton> shopButton;       // none
    Platform::Ref<BottomMenuButton> inventoryButton;  // none
    Platform::Ref<BottomMenuButton> menuButton;       // none
    Platform::Ref<BottomMenuButton> upgradeButton;    // none
    Platform::Ref<BottomMenuButton> eventButton;      // none
    // The selection highlight; it moves under the selected button (as its child). None.
    Platform::Ref<Platform::UiRect> pivot;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hides every page, shows the main page and hides the highlight (until shown again by
    // its owner: later presses still move it).
    void DisablePanel();

    UIPanel* ActivePanel() const { return _activePanel.Get(); }

private:
    void ShowButton(BottomMenuButton* show);
    void ShowButtonStatic(BottomMenuButton* show);
    void SetPivotPosition(BottomMenuButton* show, float duration);
    void ChangePanel(UIPanel* oldPanel, UIPanel* newPanel);
    // Brings `page` in over the active page; nothing for a missing page.
    void OpenPage(UIPanel* page);
    void HideAllPanels();
    void OnShopClicked();
    void OnInventoryClicked();
    void OnMenuClicked();
    void OnUpgradeClicked();
    void OnEventClicked();

    std::vector<Platform::Ref<BottomMenuButton>> _buttons;
    std::vector<Platform::Ref<UIPanel>> _panels;
    Platform::Ref<UIPanel> _activePanel;
    // Hides the page that slid out, once it is out of sight.
    Platform::DelayedCall _hideOldPage;
};
SR_DECLARE_COMPONENT(BottomMenuController);

}  // namespace UI::Panels

SR_ENUM(UI::Panels::BottomMenuController::PanelType, Shop, Inventory, MainMenu, Upgrade, Event);
