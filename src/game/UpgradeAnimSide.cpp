/*
 * Differs from the front variant only in its turn; LiftTurnAndHold does the moving and reports a
 * base that is not set.
 */
#include "game/UpgradeAnimSide.h"

#include "platform/core/Reflection.h"

namespace RunnerTools::Scripts {

void UpgradeAnimSide::Reflect(Platform::FieldVisitor& v) {
    v("_shoeBaseTransform", _shoeBaseTransform);
}

void UpgradeAnimSide::UpgradeAnim() {
    LiftTurnAndHold(_shoeBaseTransform.Get(), Platform::Vec3{0, 90, 0});
}

}  // namespace RunnerTools::Scripts
