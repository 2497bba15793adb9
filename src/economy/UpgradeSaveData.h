#pragma once
// The upgrade levels, kept in the save store: one level per kind of upgrade, at the kind's
// number. Every result of the upgrade page adds a level and saves at once, so a result the
// player saw is never lost. The list grows to cover every entry of the upgrade table (a
// table that gained entries since the last save starts them at 0) and is never shortened.
#include "economy/UpgradeData.h"
#include "economy/UpgradeType.h"
#include "platform/core/ComponentRegistry.h"
#include "save/SaveData.h"

#include <cstdint>
#include <vector>

namespace Casual::Scripts {

class UpgradeResultPanel;

class UpgradeSaveData : public Save::SaveData {
public:
    std::vector<int32_t> upgradeSaveDataItems;       // the levels by kind number; saved; empty
    UpgradeData* upgradeData = nullptr;              // the table the values come from; not saved; none
    Platform::Ref<UpgradeResultPanel> upgradePanel;  // the result card whose results count; not saved; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // 0 for a kind with no level yet.
    int32_t GetUpgradeSaveItem(UpgradeType upgradeType) const;
    // startValue + increaseRate * level of the kind's entry; 0 when the table has none.
    float GetCurrentValueOfUpgradeSaveItem(UpgradeType upgradeType) const;
    // One level more for the kind, saved at once.
    void UpgradeSave(UpgradeType upgradeType);

private:
    void CheckSave();
};
SR_DECLARE_COMPONENT(UpgradeSaveData);

}  // namespace Casual::Scripts
