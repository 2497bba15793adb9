#include "levels/UpgradeObject.h"

#include "platform/core/ComponentRegistry.h"

namespace RunnerTools::Scripts {

SR_REGISTER_COMPONENT(UpgradeObject);

void UpgradeObject::Reflect(Platform::FieldVisitor& v) {
    v("upgradeType", upgradeType);
    v("upgradeLocation", upgradeLocation);
}

}  // namespace RunnerTools::Scripts
