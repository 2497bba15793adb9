/*
 * Switches the profile between its pages and keeps selectedPanel as the one to hide at the next
 * switch. Awake wires the buttons, loads the pages and hides the profile; after that the page
 * buttons go through Select and apply goes through Close. The board's own row is only read here,
 * to fill the preview.
 */
#include "ranking/CustomizationPanelController.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "ui/ExtensionMethod.h"

namespace Casual::Leaderboard::Scripts {

void CustomizationPanelController::Reflect(Platform::FieldVisitor& v) {
    v("nameButton", nameButton);
    v("iconButton", iconButton);
    v("flagButton", flagButton);
    v("applyButton", applyButton);
    v("nameSelectionPanel", nameSelectionPanel);
    v("iconSelectionPanel", iconSelectionPanel);
    v("flagSelectionPanel", flagSelectionPanel);
    v("selectedPanel", selectedPanel);
}

void CustomizationPanelController::Awake() {
    if (applyButton) applyButton->onClick.Subscribe(this, &CustomizationPanelController::Close);
    if (nameButton) nameButton->onClick.Subscribe(this, &CustomizationPanelController::ShowNamePage);
    if (iconButton) iconButton->onClick.Subscribe(this, &CustomizationPanelController::ShowIconPage);
    if (flagButton) flagButton->onClick.Subscribe(this, &CustomizationPanelController::ShowFlagPage);
    for (Platform::Button* button : {applyButton.Get(), nameButton.Get(), iconButton.Get(), flagButton.Get()})
        if (button) UI::Panels::ExtensionMethod::PlayButtonClickSound(button);
    // Awake goes on after the report, so each use of these fields checks for null.
    Platform::ReportUnsetFields(*this, {{"applyButton", static_cast<bool>(applyButton)},
                                        {"nameSelectionPanel", static_cast<bool>(nameSelectionPanel)},
                                        {"iconSelectionPanel", static_cast<bool>(iconSelectionPanel)},
                                        {"flagSelectionPanel", static_cast<bool>(flagSelectionPanel)}});
    // Loaded now, not at the first opening, so the board shows the stored identity at once.
    CustomizationPanelSubBase* pages[] = {nameSelectionPanel.Get(), iconSelectionPanel.Get(),
                                          flagSelectionPanel.Get()};
    for (CustomizationPanelSubBase* page : pages)
        if (page) page->Load();
    // An authored first page wins; otherwise the name page counts as shown, so the first Select
    // hides it.
    if (!selectedPanel) selectedPanel = nameSelectionPanel.Get();
    Node().SetActive(false);
}

// Copies a snapshot: if the board's row is still counting its points, the preview gets the number
// reached so far.
void CustomizationPanelController::OnEnable() {
    NameSelectionPanel* names = nameSelectionPanel.Get();
    if (!names || !names->leaderboardItem || !names->leaderboardItemFake) return;
    names->leaderboardItemFake->SetRank(names->leaderboardItem->rank);
    names->leaderboardItemFake->SetScore(names->leaderboardItem->score);
}

// The old page is hidden before the new one is shown, so choosing the current page again leaves it
// visible. A null page changes nothing, and the page shown before stays.
void CustomizationPanelController::Select(CustomizationPanelSubBase* page, bool openKeyboard) {
    if (!page) return;
    if (selectedPanel) selectedPanel->DeActivate();
    selectedPanel = page;
    page->Node().SetAsLastSibling();
    page->Activate();
    // After the page is up: a field out of sight cannot take the keyboard.
    if (openKeyboard && nameSelectionPanel) nameSelectionPanel->OpenNameSelection();
}

void CustomizationPanelController::Close() {
    // Ends text input before the node that holds the field goes inactive.
    if (nameSelectionPanel && nameSelectionPanel->inputField)
        nameSelectionPanel->inputField->DeactivateInputField();
    Node().SetActive(false);
}

}  // namespace Casual::Leaderboard::Scripts
