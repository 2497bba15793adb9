#include "economy/UpgradeData.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

#include <charconv>

namespace Casual::Scripts {

void UpgradeData::UpgradeInfo::Reflect(Platform::FieldVisitor& v) {
    v("name", name);
    v("description", description);
    v("prefix", prefix);
    v("postfix", postfix);
    v("startValue", startValue);
    v("increaseRate", increaseRate);
    v("id", id);
    v("icon", icon);
    v("upgradeType", upgradeType);
}

std::string UpgradeData::UpgradeInfo::PrintValue(float value) const {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    const std::string number = error == std::errc{} ? std::string(digits, end) : std::string("?");
    return prefix + number + postfix;
}

void UpgradeData::Reflect(Platform::FieldVisitor& v) {
    v("upgradeInfos", upgradeInfos);
}

bool UpgradeData::Load(Platform::AssetLoadContext& context) {
    if (!Asset::Load(context)) return false;
    // An entry filed under another kind than it names would show one upgrade and level up
    // another; the key is what the levels follow, so say so and keep the key.
    for (auto& [type, info] : upgradeInfos)
        if (info.upgradeType != type) {
            Platform::Log::Error("upgrade data: the entry under " + std::string(Platform::EnumName(type)) +
                                 " names " + std::string(Platform::EnumName(info.upgradeType)));
            info.upgradeType = type;
        }
    return true;
}

void UpgradeData::SetUpgradeTypes() {
    for (auto& [type, info] : upgradeInfos) info.upgradeType = type;
}

}  // namespace Casual::Scripts
