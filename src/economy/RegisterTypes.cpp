/*
 * Registers the economy's components and data assets, along with the platform's app types, in a
 * single call. A new economy type that scenes or assets refer to needs its own line here.
 */
#include "economy/RegisterTypes.h"

#include "economy/CurrencyController.h"
#include "economy/CurrencyManager.h"
#include "economy/ShoeStyle.h"
#include "economy/UpgradeData.h"
#include "economy/UpgradeItem.h"
#include "economy/UpgradePanel.h"
#include "economy/UpgradeResultPanel.h"
#include "economy/UpgradeSaveData.h"
#include "platform/app/RegisterTypes.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterEconomyTypes() {
    Platform::RegisterAppTypes();
    SR_REGISTER_COMPONENT(Casual::Scripts::CurrencyController);
    SR_REGISTER_COMPONENT(Casual::Scripts::CurrencyManager);
    // UpgradeData and ShoeStyleCatalog derive from Platform::Asset rather than Component, hence
    // the other macro for these two.
    SR_REGISTER_ASSET(Casual::Scripts::UpgradeData);
    SR_REGISTER_COMPONENT(Casual::Scripts::UpgradeItem);
    SR_REGISTER_COMPONENT(Casual::Scripts::UpgradePanel);
    SR_REGISTER_COMPONENT(Casual::Scripts::UpgradeResultPanel);
    SR_REGISTER_COMPONENT(Casual::Scripts::UpgradeSaveData);
    SR_REGISTER_ASSET(Casual::Scripts::ShoeStyleCatalog);
}

}  // namespace Game
