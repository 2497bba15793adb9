#pragma once
// A decoration that animates itself: it moves, turns and scales its node along authored
// curves over a time running from 0 to 1, once, looping, back and forth, or looping on
// from wherever the last loop ended. It starts when created, when enabled, after a delay
// or when a run starts. The channels and axes it drives are read when it wakes (or by
// InitAnimData); their curves, its mode and its speed are read as it plays.
//
// A turn of its own node along local curves from its start rotation (a spinning pickup) is
// handed to the node as a pending turn: the node works it out only when something reads
// its rotation, so a spin nothing looks at (no window) costs next to nothing.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "ui/AnimData.h"

#include <cstdint>

namespace UI {

class AutoAnimation : public Platform::Component, private Platform::PendingTurn {
    // What every frame's step reads, first: the frame walk asks for the start of each
    // component ahead, and the authored channels behind it are large.
    float _time = 0;
    Platform::SceneNode* _transform = nullptr;
    float turnTime_ = 0;  // the time of the turn handed to the node and not yet read
    // Which channels drive anything, read with their axes by InitAnimData and kept here,
    // since each channel's own flags lie far apart in the component.
    bool moves_ = false;
    bool turns_ = false;
    bool scales_ = false;

public:
    ~AutoAnimation() override;

    enum class StartTime : int32_t { Default = 0, OnEnable = 1, OnEnableDelayed = 2, OnGameStarted = 3 };
    enum class AnimationMode : int32_t { Default = 0, Loop = 1, PingPong = 2, AdditiveLoop = 3 };

    StartTime startTime = StartTime::Default;  // when it starts; on its first frame by default
    bool randomStart = false;                  // waits a random while before it really starts; off by default
    Platform::Vec2 startRange{0, 0};  // that wait in real seconds, x to y (inclusive); none by default
    AnimData position;                // the position channel
    AnimData rotation;                // the rotation channel, curves in degrees
    AnimData scale;                   // the scale channel (always the local scale)
    bool applyRootMotion = false;     // curves are offsets from the start pose; off by default
    AnimationMode animationMode = AnimationMode::Default;  // plays once by default
    float speed = 1;               // time per second, not below 0 as authored (back and forth flips it); 1
    float startDelay = 0;          // real seconds before OnEnableDelayed and OnGameStarted start; 0
    bool startFirstFrame = false;  // OnEnableDelayed shows the pose at 0 while it waits; off by default
    bool isEnabled = true;         // the time runs only while set; on by default
    float speedMultiplier = 1;     // scales the speed; a stored 0 becomes 1 on the first frame; 1

    void Reflect(Platform::FieldVisitor& v) override;

    void Play();
    void ResetAnimation() { _time = 0; }
    void StartAnim();
    // Switches the animation on, after the random wait when there is one.
    using Component::SetEnabled;
    void SetEnabled();
    void SetStartPoints();
    void PinPongTimeSet();
    void MoveCurve(float time);
    void RotateCurve(float time);
    void ScaleCurve(float time);
    void InitAnimData();

    float CurrentTime() const { return _time; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Step();
    void ApplyPose(float time);
    void CaptureStart();
    void EnableAfter(float seconds);
    bool TurnsFromStart() const;
    void DeferTurn(float time);
    void ResolveTurn();
    Platform::Quat PendingLocalRotation() const override;

    Platform::Vec3 _startPoint{0};
    Platform::Vec3 _startLocalPoint{0};
    Platform::Quat _startRotation{1, 0, 0, 0};
    Platform::Vec3 _startScale{1};
};
SR_DECLARE_COMPONENT(AutoAnimation);

}  // namespace UI

SR_ENUM(UI::AutoAnimation::StartTime, Default, OnEnable, OnEnableDelayed, OnGameStarted);
SR_ENUM(UI::AutoAnimation::AnimationMode, Default, Loop, PingPong, AdditiveLoop);
