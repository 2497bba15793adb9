#pragma once
// A slot of the shoe (front, side or back) and the node its attachments hang under. The
// shoe lists one per slot; a pickup points at one to say which slot it fills. Slots are
// matched by location alone.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace RunnerTools::Scripts {

class UpgradePosition : public Platform::Component {
public:
    // Numbered like UpgradeObject::UpgradeLocation, but a type of its own: nothing converts
    // one into the other.
    enum class UpgradeLocation : int32_t { FrontUpgrade = 0, SideUpgrade = 1, BackUpgrade = 2 };

    UpgradeLocation upgradeLocation = UpgradeLocation::FrontUpgrade;  // which slot; FrontUpgrade by default
    Platform::Ref<Platform::SceneNode> parent;  // where this slot's attachments are placed; none by default

    void Reflect(Platform::FieldVisitor& v) override;
};
SR_DECLARE_COMPONENT(UpgradePosition);

}  // namespace RunnerTools::Scripts

SR_ENUM(RunnerTools::Scripts::UpgradePosition::UpgradeLocation, FrontUpgrade, SideUpgrade, BackUpgrade);
