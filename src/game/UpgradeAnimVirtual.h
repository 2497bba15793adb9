#pragma once
// The little dance of the shoe's base when an attachment arrives: a lift, a turn, and a
// return to the resting pose (local (0, 0.25, 0), no rotation). The variants for the
// front, side and back slots override UpgradeAnim().
//
// Nothing in the code starts it: the attach clip played on the shoe's base does, with an
// event "UpgradeAnim" (every variant on the base's node answers) or the name of one
// variant ("UpgradeAnimFront", "UpgradeAnimSide", "UpgradeAnimBack"; only that one answers).
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace RunnerTools::Scripts {

class UpgradeAnimVirtual : public Platform::Component, public Platform::AnimationEventReceiver {
public:
    static constexpr Platform::Vec3 kRestPosition{0, 0.25f, 0};
    static constexpr Platform::Vec3 kLiftPosition{0, 1, 0};
    static constexpr float kStepDuration = 0.5f;  // each lift, turn and return, seconds
    static constexpr float kHoldDuration = 1.0f;  // real seconds the lifted pose is held

    virtual void UpgradeAnim() {}

    // Back to the resting position, and back to no rotation the shortest way, in 0.5 s each.
    void ResetPosition(Platform::SceneNode* _shoeBaseTransform);
    void ResetRotation(Platform::SceneNode* _shoeBaseTransform);

    bool OnAnimationEvent(std::string_view name) override;

protected:
    // The front and side dance: `base` lifts to kLiftPosition while turning by `turn`
    // degrees, holds the pose kHoldDuration real seconds, then settles back to rest.
    void LiftTurnAndHold(Platform::SceneNode* base, Platform::Vec3 turn);
    // The event name that starts only this variant.
    virtual const char* VariantEvent() const { return "UpgradeAnim"; }
};
SR_DECLARE_COMPONENT(UpgradeAnimVirtual);

}  // namespace RunnerTools::Scripts
