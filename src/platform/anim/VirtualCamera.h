#pragma once
// A camera the game can switch to: where it sits relative to the node it follows, what it
// aims at, how softly it trails, and its lens. It draws nothing itself; the brain on the
// real camera shows the one with the highest priority (and blends between them). Every
// enabled virtual camera keeps tracking its targets while another is live, so a blend
// into it starts from where it would be.
#include "platform/anim/LensSettings.h"
#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace Platform {

class CameraNoise;
class SceneNode;

class VirtualCamera : public Component {
public:
    enum class BindingMode : int32_t {
        LockToTarget,  // the offset turns with the follow target (behind the shoe on every bend)
        World,         // the offset is in world axes
    };

    int priority = 10;            // the live camera is the highest; 10 by default
    Ref<SceneNode> follow;        // the node it moves with; none leaves the camera where it is
    Ref<SceneNode> lookAt;        // the node it aims at; none keeps its own rotation
    Vec3 followOffset{0, 3, -6};  // the camera's place from the follow target; 3 up, 6 behind by default
    BindingMode bindingMode = BindingMode::LockToTarget;  // the offset's axes; the target's by default
    Vec3 damping{0, 0, 0};  // seconds to close 99% of a gap, per axis of the offset; 0 (rigid) by default
    Vec3 lookAtOffset{0, 0, 0};  // the aim point from the look-at target, world units; none by default
    float lookAtDamping = 0;     // seconds to close 99% of a turn toward the aim; 0 (rigid) by default
    LensSettings lens;           // field of view and clip planes

    void Reflect(FieldVisitor& v) override;

    // The pose and lens after this frame's tracking, shake included.
    const CameraState& State() const { return state_; }
    // Tracks the targets once per frame (the brain calls it; later calls in the same frame
    // do nothing).
    void UpdateCameraState(float deltaTime);
    // The next update goes straight to the targets, without damping (after a teleport).
    void ResetDamping() { hasPrevious_ = false; }
    // Increases whenever the camera is enabled or its priority changes: among equal
    // priorities the most recently raised camera is live.
    uint64_t ActivationStamp() const { return stamp_; }
    // Takes a new stamp if the priority changed since the last look; tracking does it too,
    // so a brain that does not track (nothing draws) calls it instead.
    void NotePriority();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The shares of a gap closed this frame, kept while the step and the damping stay as
    // they are (a fixed step in play), so a frame costs no exponentials.
    struct Closings {
        float deltaTime = -1;
        Vec3 damping{-1};
        float lookAtDamping = -1;
        Vec3 follow{1};
        float lookAt = 1;
    };
    const Closings& ClosingsFor(float deltaTime);
    // Everything a frame's tracking is worked out from, in plain 4-byte fields so two are
    // compared bit for bit. The same inputs give the same pose, so a camera at rest (the
    // shoe stands still) need not work it out or write its node again.
    struct Inputs {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 followPosition{0};
        Quat followRotation{1, 0, 0, 0};
        Vec3 lookAtPosition{0};
        Vec3 followOffset{0};
        Vec3 damping{0};
        Vec3 lookAtOffset{0};
        float lookAtDamping = 0;
        float deltaTime = 0;
        uint32_t targets = 0;  // bit 0 follows, bit 1 looks at, bit 2 world axes, bit 3 trails
    };
    Inputs ReadInputs(float deltaTime) const;

    Closings closings_;
    Inputs last_;                         // those of the last frame worked out
    bool lastValid_ = false;              // and whether the pose it left is still the one they give
    CachedComponent<CameraNoise> noise_;  // the shake beside it, asked for every frame
    CameraState state_;
    Ref<SceneNode> trackedFollow_;
    Ref<SceneNode> trackedLookAt_;
    uint64_t updatedFrame_ = ~uint64_t{0};
    uint64_t stamp_ = 0;
    int stampedPriority_ = 0;
    bool hasPrevious_ = false;
};
SR_DECLARE_COMPONENT(VirtualCamera);

}  // namespace Platform

SR_ENUM(Platform::VirtualCamera::BindingMode, LockToTarget, World);
