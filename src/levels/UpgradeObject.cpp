/*
 * Hands an attachment's type and slot to a field visitor.
 */
#include "levels/UpgradeObject.h"

namespace RunnerTools::Scripts {

void UpgradeObject::Reflect(Platform::FieldVisitor& v) {
    v("upgradeType", upgradeType);
    v("upgradeLocation", upgradeLocation);
}

}  // namespace RunnerTools::Scripts
