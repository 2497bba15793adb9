/*
 * LateUpdate refreshes the registered virtual cameras, chooses the live one, starts or advances a
 * blend, and puts the result in output_, which WriteOutput copies to the real camera. A blend
 * mixes from fromState_ to the live camera's current state, so it follows a target that is still
 * moving. hasOutput_ records that something has been shown since the brain was enabled; until then
 * a new live camera appears without a blend.
 */
#include "platform/anim/CameraBrain.h"

#include "platform/anim/VirtualCamera.h"
#include "platform/anim/VirtualCameraRegistry.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {
CameraState Mix(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
            LensSettings::Lerp(a.lens, b.lens, t)};
}
}  // namespace

void CameraBrain::Reflect(FieldVisitor& v) {
    v("defaultBlendTime", defaultBlendTime);
    v("blendStyle", blendStyle);
    v("ignoreTimeScale", ignoreTimeScale);
}

void CameraBrain::OnEnable() {
    // Whatever is live when the brain wakes is shown at once.
    live_ = nullptr;
    blending_ = false;
    hasOutput_ = false;
}

// Ease in and out is the smoothstep curve: a quarter of the way through, t = 0.25 gives 0.0625 *
// 2.5, about 0.156.
float CameraBrain::BlendWeight() const {
    if (!blending_ || blendDuration_ <= 0) return 1;
    const float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
    if (blendStyle == BlendStyle::Linear) return t;
    return t * t * (3.0f - 2.0f * t);
}

// The highest priority wins, then the later activation stamp; if both are equal, the camera listed
// first stays. An empty registry gives null.
VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : VirtualCameraRegistry::Get().Cameras()) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->ActivationStamp() > best->ActivationStamp()))
            best = c;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    const float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const VirtualCameraRegistry& registry = VirtualCameraRegistry::Get();
    const bool tracks = registry.Tracking();
    for (VirtualCamera* c : registry.Cameras()) {
        if (tracks)
            c->UpdateCameraState(dt);
        else
            c->NotePriority();
    }

    VirtualCamera* best = ChooseLive();
    if (best != live_.Get()) {
        const bool cut = !hasOutput_ || !best || defaultBlendTime <= 0 || blendStyle == BlendStyle::Cut;
        if (cut) {
            blending_ = false;
        } else {
            // From what is on screen now: the old camera if it still tracks, the picture of
            // the blend so far if one was running.
            VirtualCamera* old = live_.Get();
            // An interrupted blend starts from the last output, since starting from either
            // camera's own state would make the picture jump.
            fromFrozen_ = blending_ || !old;
            from_ = fromFrozen_ ? nullptr : old;
            fromState_ = fromFrozen_ ? output_ : old->State();
            blending_ = true;
            blendDuration_ = defaultBlendTime;
            blendElapsed_ = 0;
        }
        live_ = best;
    }
    // A new blend advances in the frame it starts. Its end is tested before mixing, so the last
    // step shows the live camera's exact state.
    if (blending_) {
        blendElapsed_ += dt;
        // A little slack, so sixty steps of 1/60 s end a one-second blend.
        if (blendElapsed_ + 1e-5f >= blendDuration_) blending_ = false;
    }

    VirtualCamera* live = live_.Get();
    // With no live camera the real one keeps its pose. output_ and hasOutput_ stay too, so a
    // camera that appears later can blend from that picture.
    if (!live) return;
    if (!tracks) {
        // Shown, as far as the next choice is concerned: a later switch blends.
        hasOutput_ = true;
        return;
    }
    if (blending_) {
        // Follows the old camera while it is enabled; once it is off or gone, its last state stays
        // as the starting point.
        if (VirtualCamera* from = from_.Get(); from && from->IsActiveAndEnabled()) fromState_ = from->State();
        output_ = Mix(fromState_, live->State(), BlendWeight());
    } else {
        output_ = live->State();
    }
    hasOutput_ = true;
    WriteOutput();
}

void CameraBrain::WriteOutput() {
    SceneNode& node = Node();
    const bool same = written_ && node.PoseStamp() == writtenStamp_ &&
                      std::memcmp(&output_.position, &writtenPosition_, sizeof(Vec3)) == 0 &&
                      std::memcmp(&output_.rotation, &writtenRotation_, sizeof(Quat)) == 0;
    if (!same) {
        node.SetPositionAndRotation(output_.position, output_.rotation);
        writtenPosition_ = output_.position;
        writtenRotation_ = output_.rotation;
        // Read after the write, so that a change of stamp caused by this very write is not taken
        // for someone else moving the node.
        writtenStamp_ = node.PoseStamp();
        written_ = true;
    }
    // Copied even when the pose is unchanged, as the lens can change by itself.
    if (Camera* lens = lens_.Get(Node())) {
        lens->fieldOfView = output_.lens.fieldOfView;
        lens->nearClipPlane = output_.lens.nearClipPlane;
        lens->farClipPlane = output_.lens.farClipPlane;
    }
}

}  // namespace Platform
