/*
 * Lets a shoe that touches the pickup take its attachment. Awake prepares a copy of the
 * attachment, and OnTriggerEnter checks the setup, finds a slot of the wanted kind and hands that
 * copy to the shoe's Upgrades. The clip, the burst and the switching off of both this pickup and
 * its twin happen only once a slot is found; otherwise the pickup stays in place.
 */
#include "game/UpgradePickup.h"

#include "game/AnimationController.h"
#include "game/Shoe.h"
#include "game/UpgradePosition.h"
#include "game/Upgrades.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "services/BurstEffects.h"

namespace RunnerTools::Scripts {

using Platform::Log;
using Platform::FieldFlags::NotSaved;

void UpgradePickup::Reflect(Platform::FieldVisitor& v) {
    v("_upgradeComponentToInstantiate", _upgradeComponentToInstantiate);
    v("_otherUpgradePickup", _otherUpgradePickup);
    v("_upgradePosition", _upgradePosition);
    v("_animationClip", _animationClip);
    v("_effectTemplate", _effectTemplate);
    // From here on the fields are run state that OnTriggerEnter fills in, so they are kept out of
    // saves.
    v("isTriggered", isTriggered, NotSaved);
    v("_parent", _parent, NotSaved);
    v("_shoe", _shoe, NotSaved);
}

UpgradePickup::UpgradePickup() = default;
UpgradePickup::~UpgradePickup() = default;

void UpgradePickup::Awake() {
    // Copying the tree here spares the moment of contact that work.
    if (_upgradeComponentToInstantiate)
        readyCopy_ = Platform::CopyNodeTree(_upgradeComponentToInstantiate->Node());
}

void UpgradePickup::OnTriggerEnter(Platform::Collider& other) {
    Shoe* shoe = other.Node().GetComponent<Shoe>();
    if (!shoe) return;
    // Set before the checks below, so it names the last shoe that touched the pickup even if
    // nothing was taken.
    _shoe = shoe;
    Upgrades* upgrades = shoe->upgrades.Get();
    if (!upgrades) {
        ErrorOn(*shoe, std::string("'upgrades' is not set; the pickup '") + Node().Path() + "' stays");
        return;
    }
    if (!_upgradePosition || !_upgradeComponentToInstantiate) {
        Log::Error(
            "UpgradePickup on '" + Node().Path() +
            "': '_upgradePosition' and '_upgradeComponentToInstantiate' must both be set; the pickup stays");
        return;
    }

    const UpgradePosition::UpgradeLocation wanted = _upgradePosition->upgradeLocation;
    // The first slot of the wanted kind ends the search, as the return below keeps a second match
    // from getting a copy that has already been moved away.
    for (const auto& slotRef : upgrades->upgradePositions) {
        UpgradePosition* slot = slotRef.Get();
        if (!slot || slot->upgradeLocation != wanted) continue;
        isTriggered = true;
        _parent = slot->parent;
        // The twin goes too, so that taking one of the pair uses up both.
        if (UpgradePickup* twin = _otherUpgradePickup.Get()) twin->Node().SetActive(false);
        upgrades->OnUpgradeComponentPickup(_upgradeComponentToInstantiate, _parent.Get(),
                                           std::move(readyCopy_));
        // A missing controller costs only the clip, since the attachment has already been handed
        // over.
        if (AnimationController* animation = shoe->animationController.Get())
            animation->PlayAnimationClip(_animationClip);
        else
            ErrorOn(*shoe, "'animationController' is not set; no clip is played");
        InstaniatePickupEffect(&shoe->Node());
        Node().SetActive(false);
        return;
    }
    // No slot of this kind on the shoe: the pickup stays where it is, untaken.
}

void UpgradePickup::InstaniatePickupEffect(Platform::SceneNode* playerTransform) {
    if (!_effectTemplate) {
        ErrorOn(*this, "'_effectTemplate' is not set; no effect is shown");
        return;
    }
    if (!playerTransform) return;
    // The scene's shared bursts draw it without a copy of its own, where the scene has them.
    if (Game::BurstEffects::Play(*_effectTemplate, playerTransform->Position())) return;
    if (Platform::SceneNode* effect = Platform::Instantiate(*_effectTemplate, playerTransform, false)) {
        // The effect is a child of the player's node, so a zero local position puts it on the
        // player's origin.
        effect->SetLocalPosition(Platform::Vec3(0));
        effect->SetRotation(Platform::Quat(1, 0, 0, 0));
    }
}

}  // namespace RunnerTools::Scripts
