#include "game/UpgradeAnimFront.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tweens.h"

namespace RunnerTools::Scripts {

SR_REGISTER_COMPONENT(UpgradeAnimFront);

using namespace Platform;

namespace {
constexpr Vec3 kTurn{6, 140, 0};
}

void UpgradeAnimFront::Reflect(FieldVisitor& v) {
    v("_shoeBaseTransform", _shoeBaseTransform);
}

void UpgradeAnimFront::UpgradeAnim() {
    SceneNode* base = _shoeBaseTransform.Get();
    if (!base) {
        Log::Error("UpgradeAnimFront on '" + Node().Path() +
                   "': '_shoeBaseTransform' is not set; nothing moves");
        return;
    }
    // The holds count real time, so a slowed game does not keep the shoe up in the air.
    Tweens::LocalMove(base, kLiftPosition, kStepDuration)
        .OnComplete([this] {
            DelayedCall(
                kHoldDuration, [this] { ResetPosition(); }, true)
                .SetLink(this);
        })
        .SetLink(this);
    Tweens::LocalRotate(base, kTurn, kStepDuration, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            DelayedCall(
                kHoldDuration, [this] { ResetRotation(); }, true)
                .SetLink(this);
        })
        .SetLink(this);
}

void UpgradeAnimFront::ResetPosition() {
    if (SceneNode* base = _shoeBaseTransform.Get()) Tweens::LocalMove(base, kRestPosition, kStepDuration);
}

void UpgradeAnimFront::ResetRotation() {
    UpgradeAnimVirtual::ResetRotation(_shoeBaseTransform.Get());
}

}  // namespace RunnerTools::Scripts
