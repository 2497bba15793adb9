#pragma once
// An attachment standing on the track for one slot of the shoe. Run into, it has the shoe
// add a copy to its slot of that kind (with the reward), plays its clip on the shoe's base,
// leaves an effect on the shoe and disappears together with its twin. A shoe without a
// slot of that kind leaves it standing.
#include "levels/UpgradeObject.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <memory>

namespace RunnerTools::Scripts {

class Shoe;
class UpgradePosition;

class UpgradePickup : public Platform::Component {
public:
    bool isTriggered = false;  // taken; group sweepers read it; false until then

    UpgradePickup();
    ~UpgradePickup() override;
    void Reflect(Platform::FieldVisitor& v) override;
    // Copies the attachment while the level is built, so taking it in play copies nothing.
    void Awake() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    // A copy of the pick-up effect at `playerTransform`'s origin, upright in the world.
    void InstaniatePickupEffect(Platform::SceneNode* playerTransform);

private:
    // The attachment template given; none by default.
    UpgradeObject* _upgradeComponentToInstantiate = nullptr;
    // The pickup beside it, hidden with it; none by default.
    Platform::Ref<UpgradePickup> _otherUpgradePickup;
    Platform::Ref<UpgradePosition> _upgradePosition;    // names the slot this fills; none by default
    Platform::AnimationClip* _animationClip = nullptr;  // played on the shoe's base; none by default
    Platform::NodeTemplate* _effectTemplate = nullptr;  // the pick-up effect; none by default
    Platform::Ref<Platform::SceneNode> _parent;         // the slot node chosen when taken
    Platform::Ref<Shoe> _shoe;                          // the shoe that took it
    // The copy handed to the shoe when taken, detached and asleep until then.
    std::unique_ptr<Platform::SceneNode> readyCopy_;
};
SR_DECLARE_COMPONENT(UpgradePickup);

}  // namespace RunnerTools::Scripts
