#pragma once
// The upgrade table: for each kind of upgrade its name, description, picture and how its
// value grows (start value plus rate times level). Authored as a data asset
// (assets/data/UpgradeData.json); the authored order is the order of the page's grid.
#include "economy/UpgradeType.h"
#include "platform/core/Asset.h"
#include "platform/core/Reflection.h"
#include "save/SerializedDictionary.h"

#include <cstdint>
#include <string>

namespace Platform {
class Sprite;
}

namespace Casual::Scripts {

class UpgradeData : public Platform::Asset {
public:
    struct UpgradeInfo {
        std::string name;                               // the title on the result card (English); empty
        std::string description;                        // the text on the result card (English); empty
        std::string prefix = " ";                       // one character before the value; a space
        std::string postfix = "%";                      // one character after the value; "%"
        float startValue = 0;                           // the value at level 0; 0
        float increaseRate = 0;                         // added per level; 0
        int32_t id = 0;                                 // the author's own number; the game ignores it; 0
        Platform::Sprite* icon = nullptr;               // the picture in the grid and on the card; none
        UpgradeType upgradeType = UpgradeType::Health;  // the entry's own key; Health

        void Reflect(Platform::FieldVisitor& v);

        // The value as the card prints it: prefix, the shortest decimal that reads back as
        // the value (17.5, 20), postfix.
        std::string PrintValue(float value) const;
        // startValue + increaseRate * level.
        float ValueAt(int32_t level) const { return startValue + increaseRate * static_cast<float>(level); }
    };

    class UpgradeDict : public Save::SerializedDictionary<UpgradeType, UpgradeInfo> {};

    UpgradeDict upgradeInfos;  // the entries by kind, in authored order; empty

    void Reflect(Platform::FieldVisitor& v) override;
    bool Load(Platform::AssetLoadContext& context) override;

    // For authoring: copies each key into its entry's upgradeType.
    void SetUpgradeTypes();
};

}  // namespace Casual::Scripts
