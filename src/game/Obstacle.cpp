#include "game/Obstacle.h"

#include "game/CameraController.h"
#include "game/PlayerController.h"
#include "game/RunReferences.h"
#include "game/Shoe.h"
#include "game/Upgrades.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace RunnerTools::Scripts {

using Platform::Log;
using Platform::Ref;

void Obstacle::OnTriggerEnter(Platform::Collider& other) {
    Shoe* shoe = other.Node().GetComponent<Shoe>();
    if (!shoe) return;
    _shoe = shoe;

    // With no attachment left this fails the run; the knock-back below plays all the same.
    if (Upgrades* upgrades = shoe->upgrades.Get())
        upgrades->DestroyUpgradeFromList();
    else
        ErrorOn(*shoe, "'upgrades' is not set; the obstacle strips nothing");

    if (Game::CameraController* cameras = RunReferences::Cameras())
        cameras->ShakeGameCamera(kShakeIntensity, kShakeTime);
    else
        ErrorOn(*this, "no camera controller to shake");

    Shoe::KnockBack& knock = shoe->knockBack;
    PlayerController* mover = shoe->playerController.Get();
    if (mover) {
        // A hit while the shoe is still knocked back (by this obstacle or another) gives back
        // the steering from before the first hit, not the lowered one.
        if (!knock.steeringHeld) {
            knock.restingSteering = mover->horizontalMoveLerpSpeed;
            knock.steeringHeld = true;
        }
        knock.recovery.Kill();
        _horizontalMoveLerpSpeed = knock.restingSteering;
        mover->speedMultiplier = kPushBackMultiplier;
        mover->horizontalMoveLerpSpeed = 0;
        mover->StopPlayer(kStopDuration);
    } else {
        ErrorOn(*shoe, "'playerController' is not set; the shoe is not pushed back");
    }

    // Only the latest spin recovers: an earlier one still turning would fight it.
    knock.spin.Kill();
    const float steering = _horizontalMoveLerpSpeed;
    knock.spin = Platform::Tweens::LocalRotate(&shoe->Node(), Platform::Vec3(0, kSpinAngle, 0), kSpinDuration,
                                               Platform::RotateMode::FastBeyond360)
                     .OnComplete([shoeRef = Ref<Shoe>(shoe), steering] { Recover(shoeRef, steering); });
}

void Obstacle::Recover(const Ref<Shoe>& shoeRef, float steering) {
    Shoe* shoe = shoeRef.Get();
    if (!shoe) return;
    PlayerController* mover = shoe->playerController.Get();
    if (!mover) return;
    // The spin leaves the shoe turned by kSpinAngle; it keeps turning the same way until it
    // faces the road again, starting gently so the end of the spin still reads as its own.
    shoe->knockBack.spin = Platform::Tweens::LocalRotate(&shoe->Node(), Platform::Vec3(0, 360, 0),
                                                         kSettleDuration, Platform::RotateMode::FastBeyond360)
                               .SetEase(Platform::Ease::InOutCubic);
    mover->speedMultiplier = 1;
    mover->ContinuePlayer(kRecoverDuration);
    Ref<PlayerController> moverRef(mover);
    auto setSteering = [moverRef](float v) {
        if (PlayerController* m = moverRef.Get()) m->horizontalMoveLerpSpeed = v;
    };
    auto recovered = [shoeRef] {
        if (Shoe* s = shoeRef.Get()) s->knockBack.steeringHeld = false;
    };
    shoe->knockBack.recovery = Platform::Tweens::FromTo(setSteering, 0, steering, kRecoverDuration)
                                   .SetLink(mover)
                                   .OnComplete(recovered);
}

}  // namespace RunnerTools::Scripts
