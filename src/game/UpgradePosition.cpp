#include "game/UpgradePosition.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace RunnerTools::Scripts {

SR_REGISTER_COMPONENT(UpgradePosition);

void UpgradePosition::Reflect(Platform::FieldVisitor& v) {
    v("upgradeLocation", upgradeLocation);
    v("parent", parent);
}

}  // namespace RunnerTools::Scripts
