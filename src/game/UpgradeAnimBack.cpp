/*
 * Moves and spins its own node with two tweens that start together, the drop being chained to the
 * end of the lift.
 */
#include "game/UpgradeAnimBack.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"

namespace RunnerTools::Scripts {

using namespace Platform;

void UpgradeAnimBack::Reflect(FieldVisitor& v) {
    v("_shoeBaseTransform", _shoeBaseTransform);
}

void UpgradeAnimBack::UpgradeAnim() {
    SceneNode* node = &Node();
    Tweens::LocalMove(node, kLiftPosition, kStepDuration).OnComplete([node] {
        Tweens::LocalMove(node, kRestPosition, kStepDuration);
    });
    // FastBeyond360 keeps the whole turn; the shortest way to 360 degrees would be no turn at all.
    Tweens::LocalRotate(node, Vec3(0, 360, 0), kStepDuration, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
}

}  // namespace RunnerTools::Scripts
