/*
 * Fills and opens the card for the cell that was won, then waits for the tap that closes it. Show
 * raises OnItemUpgraded between two reads of the level store, so both values come from the same
 * getter. The flag _canExit joins opening to closing: the delayed call sets it, and the pointer
 * handler uses it up.
 */
#include "economy/UpgradeResultPanel.h"

#include "economy/UpgradeSaveData.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"

namespace Casual::Scripts {

void UpgradeResultPanel::Reflect(Platform::FieldVisitor& v) {
    v("upgradeSaveData", upgradeSaveData);
    v("upgradeImage", upgradeImage);
    v("upgradeText", upgradeText);
    v("upgradeDescription", upgradeDescription);
    v("oldValueText", oldValueText);
    v("newValueText", newValueText);
    v("animator", animator);
}

void UpgradeResultPanel::Show(UpgradeItem* lastItem) {
    if (!lastItem) return;
    Node().SetActive(true);
    if (Platform::Animator* a = animator.Get()) a->Play("Open", 0, 0);

    const UpgradeData::UpgradeInfo& info = lastItem->upgradeInfo;
    if (Platform::UiImage* image = upgradeImage.Get()) {
        image->preserveAspect = true;
        // The picture the cell itself displays comes first; the table's icon serves a cell without
        // an image.
        image->sprite = lastItem->icon ? lastItem->icon->sprite : info.icon;
    }
    const auto& localization = Platform::Services::Localization();
    if (upgradeText) upgradeText->SetText(localization.TranslateOr(info.name));
    if (upgradeDescription) upgradeDescription->SetText(localization.TranslateOr(info.description));

    UpgradeSaveData* levels = upgradeSaveData.Get();
    if (!levels) Platform::ErrorOn(*this, "upgradeSaveData is not set");
    const UpgradeType type = info.upgradeType;
    // Must be read before the event, because UpgradeSave listens to it and adds a level. At level
    // 2 this reads ValueAt(2) and the second read gives ValueAt(3); without a store, levels 0 and
    // 1 are shown.
    const float oldValue = levels ? levels->GetCurrentValueOfUpgradeSaveItem(type) : info.ValueAt(0);
    OnItemUpgraded.Raise(type);
    const float newValue = levels ? levels->GetCurrentValueOfUpgradeSaveItem(type) : info.ValueAt(1);
    if (oldValueText) oldValueText->SetText(info.PrintValue(oldValue));
    if (newValueText) newValueText->SetText(info.PrintValue(newValue));
    OnPanelStateChanged.Raise(true);

    // Each opening has its own guard: an earlier card's timer must not cut this one's short.
    _canExit = false;
    _exitGuard.Kill();
    _exitGuard = Platform::DelayedCall(
        kExitGuardSeconds, [this] { _canExit = true; }, true);
    // The callback writes through this, so the timer is tied to the card's node.
    _exitGuard.SetLink(&Node());
}

void UpgradeResultPanel::HideStatic() {
    Node().SetActive(false);
}

void UpgradeResultPanel::OnPointerDown(Platform::PointerEventData&) {
    if (!_canExit) return;
    _canExit = false;
    Node().SetActive(false);
    OnPanelStateChanged.Raise(false);
}

}  // namespace Casual::Scripts
