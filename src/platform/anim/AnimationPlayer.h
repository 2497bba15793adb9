#pragma once
// Plays one clip at a time on its node and the nodes below: Play() starts the clip from
// its beginning (also when it is already playing), Stop() leaves the pose where it is.
// Events of the clip go to the receivers on this node, once per pass.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipSampler.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <vector>

namespace Platform {

class AnimationPlayer : public Component {
public:
    enum class WrapMode : int32_t { Default, Once, Loop, PingPong, ClampForever };

    AnimationClip* clip = nullptr;          // what Play() plays; none by default
    bool playAutomatically = true;          // plays the clip whenever the player is enabled; on by default
    WrapMode wrapMode = WrapMode::Default;  // overrides the clip's own; the clip's by default
    float speed = 1;                        // play rate, not below 0; 1 by default
    bool useUnscaledTime = false;           // plays in real time, ignoring the time scale; off by default

    void Reflect(FieldVisitor& v) override;

    void Play();
    // Makes `newClip` the clip and plays it from the start.
    void Play(AnimationClip* newClip);
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds since the clip started (not wrapped).
    float Time() const { return time_; }
    void SetTime(float seconds);
    AnimationClip::WrapMode EffectiveWrapMode() const;

    void OnEnable() override;
    void Update() override;

private:
    ClipSampler sampler_;
    std::vector<const AnimationClipEvent*> events_;
    float time_ = 0;
    uint64_t plays_ = 0;
    bool playing_ = false;
    bool fromStart_ = false;
};
SR_DECLARE_COMPONENT(AnimationPlayer);

}  // namespace Platform

SR_ENUM(Platform::AnimationPlayer::WrapMode, Default, Once, Loop, PingPong, ClampForever);
