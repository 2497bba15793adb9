#include "platform/anim/AnimationPlayer.h"

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Platform {

namespace {
constexpr float kSlack = 1e-5f;
// The curves (and events a step) of the clips a player is made for; larger ones grow it once.
constexpr size_t kTypicalCurves = 8;
}  // namespace

void AnimationPlayer::Reflect(FieldVisitor& v) {
    v("clip", clip);
    v("playAutomatically", playAutomatically);
    v("wrapMode", wrapMode);
    v("speed", speed);
    v("useUnscaledTime", useUnscaledTime);
}

AnimationClip::WrapMode AnimationPlayer::EffectiveWrapMode() const {
    if (wrapMode != WrapMode::Default)
        return static_cast<AnimationClip::WrapMode>(static_cast<int32_t>(wrapMode) - 1);
    return clip ? clip->wrapMode : AnimationClip::WrapMode::Once;
}

void AnimationPlayer::Play(AnimationClip* newClip) {
    clip = newClip;
    Play();
}

void AnimationPlayer::Play() {
    ++plays_;
    if (!clip) {
        ErrorOn(*this, "Play() without a clip");
        playing_ = false;
        return;
    }
    sampler_.Bind(Node(), clip);
    sampler_.Recapture();
    time_ = 0;
    playing_ = true;
    fromStart_ = true;
    // The first pose shows in this frame already; the events at 0 come with the next update.
    sampler_.Sample(0);
}

void AnimationPlayer::Stop() {
    ++plays_;
    playing_ = false;
    time_ = 0;
}

void AnimationPlayer::SetTime(float seconds) {
    time_ = std::max(seconds, 0.0f);
    fromStart_ = time_ == 0;
}

void AnimationPlayer::OnEnable() {
    if (events_.capacity() == 0) {
        events_.reserve(kTypicalCurves);
        sampler_.Reserve(kTypicalCurves);
    }
    if (playAutomatically && clip) Play();
}

void AnimationPlayer::Update() {
    if (!playing_) return;
    if (!clip) {
        playing_ = false;
        return;
    }
    const float dt =
        (useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * std::max(speed, 0.0f);
    const float from = time_;
    const float to = time_ + dt;
    time_ = to;
    const AnimationClip::WrapMode mode = EffectiveWrapMode();
    const float length = clip->Length();
    const bool ends = mode == AnimationClip::WrapMode::Once && to + kSlack >= length;
    sampler_.Bind(Node(), clip);
    sampler_.Sample(AnimationClip::WrapTime(ends ? length : to, length, mode));
    sampler_.CollectEvents(from, to, fromStart_, mode, events_);
    fromStart_ = false;
    if (ends) playing_ = false;

    // A receiver may start another clip, stop this one or switch the player off: the
    // remaining events of this step then belong to a play that is over.
    const AnimationClip* played = clip;
    const uint64_t play = plays_;
    Ref<AnimationPlayer> self(this);
    for (size_t i = 0; i < events_.size(); ++i) {
        DispatchAnimationEvent(Node(), *played, *events_[i]);
        if (!self || plays_ != play || !IsActiveAndEnabled()) break;
    }
}

}  // namespace Platform
