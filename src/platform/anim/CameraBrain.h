#pragma once
// Sits on the node of the real camera and shows the live virtual camera: the enabled one
// with the highest priority (the most recently raised among equals). When another one
// becomes live, the brain blends from what it showed to the new one over the default blend
// time it holds at that moment; a blend time of 0 is a cut. It writes the real camera's
// pose (and lens) after every component's late update, so followers have moved already.
// Where nothing draws (VirtualCameraRegistry::SetTracking(false)) it still chooses the live
// camera and times blends, but tracks no virtual camera and leaves the real one where it is.
#include "platform/anim/LensSettings.h"
#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace Platform {

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    enum class BlendStyle : int32_t { Cut, EaseInOut, Linear };

    float defaultBlendTime = 1;                     // seconds of a blend to a new live camera; 1 by default
    BlendStyle blendStyle = BlendStyle::EaseInOut;  // the blend's curve; ease in and out by default
    bool ignoreTimeScale = false;                   // blend and track in real time; off by default

    void Reflect(FieldVisitor& v) override;
    int ExecutionOrder() const override { return 10000; }

    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // How far the running blend has come, 0..1 after easing; 1 when not blending.
    float BlendWeight() const;
    // What the real camera shows this frame.
    const CameraState& Output() const { return output_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    VirtualCamera* ChooseLive() const;
    void WriteOutput();

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;  // the camera blended from, while it lives
    CameraState fromState_;    // its last state, or the frozen picture of an interrupted blend
    bool fromFrozen_ = false;
    bool blending_ = false;
    bool hasOutput_ = false;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    CameraState output_;
    CachedComponent<Camera> lens_;  // the real camera it writes the lens to
    // The pose last written to its node and the node's stamp after it: a picture that
    // stays leaves the node as it is, unless something else moved it since.
    Vec3 writtenPosition_{0};
    Quat writtenRotation_{1, 0, 0, 0};
    uint64_t writtenStamp_ = 0;
    bool written_ = false;
};
SR_DECLARE_COMPONENT(CameraBrain);

}  // namespace Platform

SR_ENUM(Platform::CameraBrain::BlendStyle, Cut, EaseInOut, Linear);
