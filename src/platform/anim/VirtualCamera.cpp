/*
 * Works out a camera's pose once per frame from where its targets are, with damping that does not
 * depend on the frame rate. ReadInputs takes a snapshot of what the tracked pose depends on, and
 * when it matches the last one bit for bit the old pose stands. Otherwise the position comes
 * first, then the aim as seen from that new position. The result goes to the node and to state_;
 * shake is added to state_ alone, so the node, where the next frame's tracking starts, stays
 * steady.
 */
#include "platform/anim/VirtualCamera.h"

#include "platform/anim/CameraNoise.h"
#include "platform/anim/VirtualCameraRegistry.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

#include <cmath>
#include <cstring>

namespace Platform {

namespace {
// The share of a gap closed in one frame when `seconds` close 99% of it.
float Closing(float seconds, float deltaTime) {
    // No damping closes the whole gap even in a frame of zero length, so this test comes first.
    if (seconds <= 0) return 1;
    if (deltaTime <= 0) return 0;
    // 4.6051702 is ln 100. With seconds = 1 and a step of 1/60 the share is about 0.074, and 60
    // such frames leave 1% of the gap.
    return 1.0f - std::exp(-4.6051702f * deltaTime / seconds);
}
}  // namespace

const VirtualCamera::Closings& VirtualCamera::ClosingsFor(float deltaTime) {
    Closings& c = closings_;
    if (c.deltaTime != deltaTime || c.damping != damping || c.lookAtDamping != lookAtDamping) {
        c.deltaTime = deltaTime;
        c.damping = damping;
        c.lookAtDamping = lookAtDamping;
        for (int i = 0; i < 3; ++i) c.follow[i] = Closing(damping[i], deltaTime);
        c.lookAt = Closing(lookAtDamping, deltaTime);
    }
    return c;
}

void VirtualCamera::Reflect(FieldVisitor& v) {
    v("priority", priority);
    v("follow", follow);
    v("lookAt", lookAt);
    v("followOffset", followOffset);
    v("bindingMode", bindingMode);
    v("damping", damping);
    v("lookAtOffset", lookAtOffset);
    v("lookAtDamping", lookAtDamping);
    v("lens", lens);
}

void VirtualCamera::OnEnable() {
    // The first update after enabling jumps to the targets instead of trailing in from an old
    // pose.
    hasPrevious_ = false;
    // Noted together with the new stamp, so NotePriority does not take a second one for the same
    // priority.
    stampedPriority_ = priority;
    stamp_ = VirtualCameraRegistry::Get().NextStamp();
    VirtualCameraRegistry::Get().Add(this);
}

void VirtualCamera::NotePriority() {
    if (priority == stampedPriority_) return;
    stampedPriority_ = priority;
    stamp_ = VirtualCameraRegistry::Get().NextStamp();
}

void VirtualCamera::OnDisable() {
    VirtualCameraRegistry::Get().Remove(this);
}

VirtualCamera::Inputs VirtualCamera::ReadInputs(float deltaTime) const {
    Inputs in;
    const SceneNode& node = Node();
    in.position = node.Position();
    in.rotation = node.Rotation();
    if (const SceneNode* target = follow.Get()) {
        in.followPosition = target->Position();
        // In world axes the rotation stays identity, so a target that only turns leaves the
        // snapshot unchanged.
        if (bindingMode == BindingMode::LockToTarget) in.followRotation = target->Rotation();
        in.targets |= 1u;
    }
    if (const SceneNode* target = lookAt.Get()) {
        in.lookAtPosition = target->Position();
        in.targets |= 2u;
    }
    if (bindingMode != BindingMode::LockToTarget) in.targets |= 4u;
    // Part of the snapshot because a jump and a damped step give different poses from the same
    // placements.
    if (hasPrevious_) in.targets |= 8u;
    in.followOffset = followOffset;
    in.damping = damping;
    in.lookAtOffset = lookAtOffset;
    in.lookAtDamping = lookAtDamping;
    in.deltaTime = deltaTime;
    return in;
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    const uint64_t frame = Time::FrameCount();
    if (frame == updatedFrame_) return;
    updatedFrame_ = frame;
    NotePriority();
    // A new target is a new shot: no trailing in from the old one.
    if (follow != trackedFollow_ || lookAt != trackedLookAt_) {
        trackedFollow_ = follow;
        trackedLookAt_ = lookAt;
        hasPrevious_ = false;
    }

    SceneNode& node = Node();
    CameraNoise* noise = noise_.Get(node);
    const bool shakes = noise && noise->IsActiveAndEnabled();
    static_assert(sizeof(Inputs) == 29 * sizeof(float), "no padding between the inputs");
    const Inputs in = ReadInputs(deltaTime);
    // A shake moves on every frame, so only a still camera's pose can stand.
    if (!shakes && lastValid_ && std::memcmp(&in, &last_, sizeof(Inputs)) == 0) {
        // The lens is not in the snapshot, so a zoom still shows while the pose stands.
        state_.lens = lens;
        return;
    }
    last_ = in;
    // A shaken state_ holds the offsets too, so the first frame after a shake has to work the pose
    // out again.
    lastValid_ = !shakes;

    Vec3 position = in.position;
    Quat rotation = in.rotation;
    // The targets' placements as just read: asked for again, each node would check its cache.
    if (in.targets & 1u) {
        const Quat frameRotation = in.followRotation;  // identity in world axes
        const Vec3 desired = in.followPosition + frameRotation * followOffset;
        if (!hasPrevious_) {
            position = desired;
        } else {
            // The gap is turned into the offset's own axes, so each damping value acts along its
            // axis of followOffset, and is turned back afterwards.
            Vec3 gap = glm::inverse(frameRotation) * (desired - position);
            const Vec3& closing = ClosingsFor(deltaTime).follow;
            for (int i = 0; i < 3; ++i) gap[i] *= closing[i];
            position += frameRotation * gap;
        }
    }
    if (in.targets & 2u) {
        const Vec3 aim = in.lookAtPosition + lookAtOffset;
        // With the aim on top of the camera there is no direction to look in, so the rotation is
        // kept.
        if (glm::length(aim - position) > 1e-5f) {
            const Quat desired = LookRotation(aim - position, Axis::Up);
            rotation = hasPrevious_ ? glm::slerp(rotation, desired, ClosingsFor(deltaTime).lookAt) : desired;
        }
    }
    if (follow || lookAt) node.SetPositionAndRotation(position, rotation);
    hasPrevious_ = true;

    state_.position = position;
    state_.rotation = rotation;
    state_.lens = lens;
    if (shakes) {
        noise->Advance(deltaTime);
        state_.position += rotation * noise->PositionOffset();
        state_.rotation = rotation * noise->RotationOffset();
    }
}

}  // namespace Platform
