#include "economy/UpgradeSaveData.h"

#include "economy/UpgradeResultPanel.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "save/NotSaved.h"

namespace Casual::Scripts {

void UpgradeSaveData::Reflect(Platform::FieldVisitor& v) {
    v("upgradeSaveDataItems", upgradeSaveDataItems);
    v("upgradeData", upgradeData, Save::NotSaved);
    v("upgradePanel", upgradePanel, Save::NotSaved);
}

void UpgradeSaveData::Awake() {
    SaveData::Awake();
    CheckSave();
    if (UpgradeResultPanel* panel = upgradePanel.Get())
        panel->OnItemUpgraded.Subscribe(this, &UpgradeSaveData::UpgradeSave);
    else
        Platform::ErrorOn(*this, "upgradePanel is not set");
}

void UpgradeSaveData::OnDestroy() {
    if (UpgradeResultPanel* panel = upgradePanel.Get())
        panel->OnItemUpgraded.Unsubscribe(this, &UpgradeSaveData::UpgradeSave);
    SaveData::OnDestroy();
}

void UpgradeSaveData::CheckSave() {
    if (!upgradeData) {
        Platform::ErrorOn(*this, "upgradeData is not set");
        return;
    }
    // Levels are kept, never cut: a table that lost entries may get them back.
    const size_t before = upgradeSaveDataItems.size();
    while (upgradeSaveDataItems.size() < upgradeData->upgradeInfos.Count()) upgradeSaveDataItems.push_back(0);
    // The store then holds a level for every kind, as the game reads them.
    if (upgradeSaveDataItems.size() != before && IsLoaded()) Save();
}

int32_t UpgradeSaveData::GetUpgradeSaveItem(UpgradeType upgradeType) const {
    const auto index = static_cast<size_t>(upgradeType);
    if (static_cast<int32_t>(upgradeType) < 0 || index >= upgradeSaveDataItems.size()) return 0;
    return upgradeSaveDataItems[index];
}

float UpgradeSaveData::GetCurrentValueOfUpgradeSaveItem(UpgradeType upgradeType) const {
    const UpgradeData::UpgradeInfo* info = upgradeData ? upgradeData->upgradeInfos.Get(upgradeType) : nullptr;
    return info ? info->ValueAt(GetUpgradeSaveItem(upgradeType)) : 0.0f;
}

void UpgradeSaveData::UpgradeSave(UpgradeType upgradeType) {
    if (static_cast<int32_t>(upgradeType) < 0) return;
    // A table that lists only some kinds still keeps each kind at its own number.
    const auto index = static_cast<size_t>(upgradeType);
    if (index >= upgradeSaveDataItems.size()) upgradeSaveDataItems.resize(index + 1, 0);
    ++upgradeSaveDataItems[index];
    Save();
}

}  // namespace Casual::Scripts
