#include "game/UpgradeAnimVirtual.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"

namespace RunnerTools::Scripts {

SR_REGISTER_COMPONENT(UpgradeAnimVirtual);

void UpgradeAnimVirtual::ResetPosition(Platform::SceneNode* _shoeBaseTransform) {
    if (_shoeBaseTransform) Platform::Tweens::LocalMove(_shoeBaseTransform, kRestPosition, kStepDuration);
}

void UpgradeAnimVirtual::ResetRotation(Platform::SceneNode* _shoeBaseTransform) {
    if (_shoeBaseTransform)
        Platform::Tweens::LocalRotate(_shoeBaseTransform, Platform::Vec3(0), kStepDuration,
                                      Platform::RotateMode::Fast);
}

bool UpgradeAnimVirtual::OnAnimationEvent(std::string_view name) {
    if (name != "UpgradeAnim" && name != VariantEvent()) return false;
    UpgradeAnim();
    return true;
}

}  // namespace RunnerTools::Scripts
