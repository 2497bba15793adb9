/*
 * Runs the attachment dance as two separate chains of tween, hold and return, one for position and
 * one for rotation. An animation event enters through OnAnimationEvent, which calls the variant's
 * UpgradeAnim; a variant may then use LiftTurnAndHold, whose chains end in the two Reset methods.
 */
#include "game/UpgradeAnimVirtual.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace RunnerTools::Scripts {

void UpgradeAnimVirtual::ResetPosition(Platform::SceneNode* _shoeBaseTransform) {
    if (_shoeBaseTransform) Platform::Tweens::LocalMove(_shoeBaseTransform, kRestPosition, kStepDuration);
}

void UpgradeAnimVirtual::ResetRotation(Platform::SceneNode* _shoeBaseTransform) {
    if (_shoeBaseTransform)
        Platform::Tweens::LocalRotate(_shoeBaseTransform, Platform::Vec3(0), kStepDuration,
                                      Platform::RotateMode::Fast);
}

void UpgradeAnimVirtual::LiftTurnAndHold(Platform::SceneNode* base, Platform::Vec3 turn) {
    using namespace Platform;
    if (!base) {
        ErrorOn(*this, "'_shoeBaseTransform' is not set; nothing moves");
        return;
    }
    // The holds count real time, so a slowed game does not keep the shoe up in the air.
    Ref<SceneNode> lifted(base);
    // At normal speed the lift ends at 0.5 s, the hold at 1.5 s and the return at 2 s. The node is
    // read from the Ref again only when the hold ends, and the Reset methods skip a null one.
    Tweens::LocalMove(base, kLiftPosition, kStepDuration)
        .OnComplete([this, lifted] {
            DelayedCall(
                kHoldDuration, [this, lifted] { ResetPosition(lifted.Get()); }, true)
                .SetLink(this);
        })
        .SetLink(this);
    // The turn is added to the rotation the base has at the start, whereas ResetRotation goes to
    // an absolute zero.
    Tweens::LocalRotate(base, turn, kStepDuration, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([this, lifted] {
            DelayedCall(
                kHoldDuration, [this, lifted] { ResetRotation(lifted.Get()); }, true)
                .SetLink(this);
        })
        .SetLink(this);
}

bool UpgradeAnimVirtual::OnAnimationEvent(std::string_view name) {
    // False tells the caller that this variant did not answer the name.
    if (name != "UpgradeAnim" && name != VariantEvent()) return false;
    UpgradeAnim();
    return true;
}

}  // namespace RunnerTools::Scripts
