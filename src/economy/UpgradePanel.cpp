/*
 * Builds one cell per upgrade when the page wakes, then runs a lottery over them on each button
 * click. The highlight jumps between random cells, blinks on the last one, and that cell goes to
 * the result panel. Waits between the steps are coroutine pauses, so cells and panel are looked up
 * through their refs and checked for null.
 */
#include "economy/UpgradePanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneNode.h"
#include "ui/ExtensionMethod.h"

namespace Casual::Scripts {

void UpgradePanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("upgradeButton", upgradeButton);
    v("upgradeData", upgradeData);
    v("upgradeItems", upgradeItems);
    v("parent", parent);
    v("upgradeItemTemplate", upgradeItemTemplate);
    v("upgradeResultPanel", upgradeResultPanel);
}

void UpgradePanel::Awake() {
    Platform::ReportUnsetFields(*this, {{"upgradeButton", static_cast<bool>(upgradeButton)},
                                        {"upgradeData", upgradeData != nullptr},
                                        {"parent", static_cast<bool>(parent)},
                                        {"upgradeItemTemplate", upgradeItemTemplate != nullptr},
                                        {"upgradeResultPanel", static_cast<bool>(upgradeResultPanel)}});

    if (Platform::Button* button = upgradeButton.Get()) {
        button->onClick.Subscribe(this, &UpgradePanel::SelectUpgrade);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(button);
    }
    if (UpgradeResultPanel* result = upgradeResultPanel.Get()) result->HideStatic();
    CreateItems();

    // Pages start hidden; one that wakes because it is being shown stays up.
    if (!IsShown()) Node().SetActive(false);
}

void UpgradePanel::CreateItems() {
    // Without any one of these the page has no cells, and SelectUpgrade then reports that there is
    // nothing to spin for.
    if (!upgradeData || !upgradeItemTemplate || !parent) return;
    for (const auto& [type, info] : upgradeData->upgradeInfos) {
        Platform::SceneNode* cell = Platform::Instantiate(*upgradeItemTemplate, parent.Get());
        UpgradeItem* item = cell ? cell->GetComponent<UpgradeItem>() : nullptr;
        if (!item) {
            Platform::ErrorOn(*this, "upgradeItemTemplate has no UpgradeItem");
            // All cells share one template, so the next one would fail the same way.
            return;
        }
        item->SetItem(info);
        // The template may have its highlight enabled; cells start unlit.
        item->HideFocus();
        upgradeItems.push_back(item);
    }
}

void UpgradePanel::OnDisable() {
    // Clears a highlight left on when the page is hidden in the middle of a spin.
    for (const auto& ref : upgradeItems)
        if (UpgradeItem* item = ref.Get()) item->HideFocus();
}

void UpgradePanel::SelectUpgrade() {
    if (upgradeItems.empty()) {
        Platform::ErrorOn(*this, "no upgrades to spin for");
        return;
    }
    StartCoroutine(SelectUpgradeRoutine());
}

Platform::Routine UpgradePanel::SelectUpgradeRoutine() {
    UpgradeItem* item = nullptr;
    for (int pick = 1; pick <= kPicks; ++pick) {
        // The index goes straight into the list, so with 6 cells it has to be 0 to 5. Picks are
        // independent, and the same cell can come up twice running.
        const int index = Platform::Random::Range(0, static_cast<int>(upgradeItems.size()));
        item = upgradeItems[static_cast<size_t>(index)].Get();
        if (item) item->ShowFocus();
        co_await Platform::Seconds{kPickSeconds};
        // The last pick stays lit: it is the winner the blinking below works on.
        if (pick < kPicks && item) item->HideFocus();
    }
    // Each blink goes dark and then lit again, so the winner is lit through the final delay.
    for (int blink = 0; blink < kBlinks; ++blink) {
        co_await Platform::Seconds{kBlinkHalfSeconds};
        if (item) item->HideFocus();
        co_await Platform::Seconds{kBlinkHalfSeconds};
        if (item) item->ShowFocus();
    }
    co_await Platform::Seconds{kResultDelaySeconds};
    // `item` is null here if the last picked cell is gone; the panel is still shown.
    if (UpgradeResultPanel* result = upgradeResultPanel.Get()) result->Show(item);
    if (item) item->HideFocus();
}

}  // namespace Casual::Scripts
