/*
 * Names the base node and the turn for the front slot, and leaves the timing and the return to
 * LiftTurnAndHold.
 */
#include "game/UpgradeAnimFront.h"

#include "platform/core/Reflection.h"

namespace RunnerTools::Scripts {

void UpgradeAnimFront::Reflect(Platform::FieldVisitor& v) {
    v("_shoeBaseTransform", _shoeBaseTransform);
}

void UpgradeAnimFront::UpgradeAnim() {
    LiftTurnAndHold(_shoeBaseTransform.Get(), Platform::Vec3{6, 140, 0});
}

}  // namespace RunnerTools::Scripts
