/*
 * Hands a slot's location and its holder node to the reflection visitor.
 */
#include "game/UpgradePosition.h"

#include "platform/core/Reflection.h"
namespace RunnerTools::Scripts {

void UpgradePosition::Reflect(Platform::FieldVisitor& v) {
    v("upgradeLocation", upgradeLocation);
    v("parent", parent);
}

}  // namespace RunnerTools::Scripts
