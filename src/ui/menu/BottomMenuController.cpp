/*
 * Runs the menu's page bar: a click handler selects its button, hands its page to OpenPage and
 * then raises OnPanelActivated. The button lists and the click wiring are built in Awake, and
 * Start puts the bar on the main page without a slide. OpenPage works from _activePanel, the page
 * opened last, and leaves one delayed call behind that hides the page sliding out. That call has
 * to be killed whenever the pages change in another way, or it would hide a page that is wanted
 * again.
 */
#include "ui/menu/BottomMenuController.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"
#include "ui/ExtensionMethod.h"

namespace UI::Panels {

void BottomMenuController::Reflect(Platform::FieldVisitor& v) {
    v("mainMenu", mainMenu);
    v("inventoryPanel", inventoryPanel);
    v("upgradePanel", upgradePanel);
    v("shopPanel", shopPanel);
    v("eventPanel", eventPanel);
    v("shopButton", shopButton);
    v("inventoryButton", inventoryButton);
    v("menuButton", menuButton);
    v("upgradeButton", upgradeButton);
    v("eventButton", eventButton);
    v("pivot", pivot);
}

void BottomMenuController::Awake() {
    Platform::ReportUnsetFields(*this, {{"mainMenu", static_cast<bool>(mainMenu)},
                                        {"shopButton", static_cast<bool>(shopButton)},
                                        {"inventoryButton", static_cast<bool>(inventoryButton)},
                                        {"menuButton", static_cast<bool>(menuButton)},
                                        {"upgradeButton", static_cast<bool>(upgradeButton)},
                                        {"eventButton", static_cast<bool>(eventButton)},
                                        {"pivot", static_cast<bool>(pivot)}});

    _buttons = {shopButton, inventoryButton, menuButton, upgradeButton, eventButton};
    _panels = {mainMenu};
    // The cast gives the braced list a single pointer type, which the loop needs; missing pages
    // are left out of _panels, so a bar with only some pages set works.
    for (UIPanel* page :
         {shopPanel.Get(), static_cast<UIPanel*>(inventoryPanel.Get()), upgradePanel.Get(), eventPanel.Get()})
        if (page) _panels.emplace_back(page);

    using Handler = void (BottomMenuController::*)();
    // One row per button ties it to its handler; a row whose button, or the clickable part inside
    // it, is missing is skipped below.
    const std::pair<BottomMenuButton*, Handler> wiring[] = {
        {shopButton.Get(), &BottomMenuController::OnShopClicked},
        {inventoryButton.Get(), &BottomMenuController::OnInventoryClicked},
        {menuButton.Get(), &BottomMenuController::OnMenuClicked},
        {upgradeButton.Get(), &BottomMenuController::OnUpgradeClicked},
        {eventButton.Get(), &BottomMenuController::OnEventClicked},
    };
    for (const auto& [button, handler] : wiring)
        if (button && button->button) button->button->onClick.Subscribe(this, handler);
    for (const auto& [button, handler] : wiring)
        if (button && button->button) ExtensionMethod::PlayButtonClickSound(button->button.Get());
    // The other pages go as the menu first opens, not a frame later in Start: until then the
    // last of them lies over the whole menu, and a tap on its first frame would land on it.
    for (const auto& ref : _panels)
        if (UIPanel* page = ref.Get(); page && page != mainMenu.Get()) page->HidePanel(true);
}

void BottomMenuController::Start() {
    HideAllPanels();
    ShowButtonStatic(menuButton.Get());
    if (MainMenu* page = mainMenu.Get()) page->ShowPanel();
    // Set directly instead of through OpenPage, so the first page appears in place and the first
    // click has an old page to slide out.
    _activePanel = mainMenu;
    OnPanelActivated.Raise(PanelType::MainMenu);
}

void BottomMenuController::OnDestroy() {
    // The delayed call captures `this`, so it must not outlive the component.
    _hideOldPage.Kill();
}

void BottomMenuController::DisablePanel() {
    // Must come before the main page is shown: shortly after a switch from the main page to the
    // shop, the waiting call would still hide the main page.
    _hideOldPage.Kill();
    HideAllPanels();
    if (MainMenu* page = mainMenu.Get()) page->ShowPanel();
    if (Platform::UiRect* highlight = pivot.Get()) highlight->Node().SetActive(false);
}

void BottomMenuController::HideAllPanels() {
    for (const auto& ref : _panels)
        if (UIPanel* page = ref.Get()) page->HidePanel(true);
}

void BottomMenuController::ShowButton(BottomMenuButton* show) {
    if (!show) return;
    // Every other button is told to hide, not just the one selected before, so quick presses leave
    // no second button wide.
    for (const auto& ref : _buttons)
        if (BottomMenuButton* b = ref.Get(); b && b != show) b->Hide();
    show->Show();
    SetPivotPosition(show, show->transitionDuration);
}

void BottomMenuController::ShowButtonStatic(BottomMenuButton* show) {
    if (!show) return;
    for (const auto& ref : _buttons)
        if (BottomMenuButton* b = ref.Get(); b && b != show) b->HideStatic();
    show->ShowStatic();
    // The buttons snap to their final state here, but the highlight still slides for the button's
    // transitionDuration.
    SetPivotPosition(show, show->transitionDuration);
}

void BottomMenuController::SetPivotPosition(BottomMenuButton* show, float duration) {
    Platform::UiRect* highlight = pivot.Get();
    if (!highlight || !show) return;
    Platform::SceneNode& node = highlight->Node();
    // An earlier slide still running would keep writing its own x against the new parent.
    Platform::Tweens::Kill(&node);
    // Passing true keeps the highlight where it is on screen, which is what makes the x read below
    // a usable starting point.
    node.SetParent(&show->Node(), true);
    // Behind the button's icon and label.
    node.SetAsFirstSibling();
    // Where the highlight was, seen from its new button: it fills the button from here on
    // and slides over from that place.
    const float from = node.LocalPosition().x;
    // Zero offsets put the highlight at its final place, which is read and then undone in x only.
    // If it came from 400 units further left, it starts at filled.x - 400 and slides to filled.x.
    highlight->SetOffsetMin({0, 0});
    highlight->SetOffsetMax({0, 0});
    const Platform::Vec3 filled = node.LocalPosition();
    node.SetLocalPosition({from, filled.y, filled.z});
    Platform::Tweens::LocalMoveX(&node, filled.x, duration);
}

void BottomMenuController::ChangePanel(UIPanel* oldPanel, UIPanel* newPanel) {
    // Pages of equal order, which includes a page pressed again while open, do not slide.
    if (!oldPanel || !newPanel || oldPanel->order == newPanel->order) return;
    // Going from order 2 to order 3 sends the old page RightOut and brings the new one LeftIn;
    // going back uses the opposite pair.
    if (newPanel->order > oldPanel->order) {
        oldPanel->MovePanel(UIPanel::UIMoveDirection::RightOut);
        newPanel->MovePanel(UIPanel::UIMoveDirection::LeftIn);
    } else {
        oldPanel->MovePanel(UIPanel::UIMoveDirection::LeftOut);
        newPanel->MovePanel(UIPanel::UIMoveDirection::RightIn);
    }
}

void BottomMenuController::OnShopClicked() {
    ShowButton(shopButton.Get());
    OpenPage(shopPanel.Get());
    // Raised last, so a listener that asks for ActivePanel already gets the page just opened, if
    // one is set.
    OnPanelActivated.Raise(PanelType::Shop);
}

void BottomMenuController::OnInventoryClicked() {
    ShowButton(inventoryButton.Get());
    OpenPage(inventoryPanel.Get());
    OnPanelActivated.Raise(PanelType::Inventory);
}

void BottomMenuController::OnMenuClicked() {
    ShowButton(menuButton.Get());
    MainMenu* page = mainMenu.Get();
    OpenPage(page);
    OnPanelActivated.Raise(PanelType::MainMenu);
}

void BottomMenuController::OpenPage(UIPanel* page) {
    if (!page) return;
    UIPanel* old = _activePanel.Get();
    // A page left behind by an earlier switch whose hide never came (all tweens killed)
    // must not stay under the new one.
    for (const auto& ref : _panels)
        if (UIPanel* other = ref.Get(); other && other != page && other != old && other->IsShown())
            other->HidePanel(true);
    page->ShowPanel();
    ChangePanel(old, page);
    _activePanel = page;
    // Dropping the earlier call loses nothing: on a quick switch from A to B to C, the loop above
    // has already hidden A, and on A to B to A the page must stay visible.
    _hideOldPage.Kill();
    if (!old || old == page) return;
    Platform::Ref<UIPanel> leaving(old);
    _hideOldPage = Platform::DelayedCall(UIPanel::kMoveTime, [this, leaving] {
        // Checked again when the call fires, since the page may be gone or active once more by
        // then.
        if (UIPanel* out = leaving.Get(); out && out != _activePanel.Get()) out->HidePanel(true);
    });
}

void BottomMenuController::OnUpgradeClicked() {
    ShowButton(upgradeButton.Get());
    OpenPage(upgradePanel.Get());
    OnPanelActivated.Raise(PanelType::Upgrade);
}

void BottomMenuController::OnEventClicked() {
    ShowButton(eventButton.Get());
    // Without an event page OpenPage returns at once and the active page stays as it was, while
    // the bar and the event still move on.
    OpenPage(eventPanel.Get());
    OnPanelActivated.Raise(PanelType::Event);
}

}  // namespace UI::Panels
