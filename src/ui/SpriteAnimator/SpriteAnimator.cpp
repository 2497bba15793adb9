/*
 * Plays frame-by-frame clips on a UI image. Each LateUpdate advances a clock that counts frames,
 * not seconds, and the sprite is worked out from that clock alone: a looping clip wraps it, a
 * play-once clip stops at its last frame. Clips are checked for being playable before they become
 * current, so later code can divide by their rate and frame count. The current clip is a borrowed
 * pointer, often into the library's list, so that list must not be resized or freed while the clip
 * is in use.
 */
#include "ui/SpriteAnimator/SpriteAnimator.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Vexlo::SpriteAnimator {

using Platform::Log;

namespace {
const char* const kInvalidAnimation = "An null or invalid SpriteAnimation object was passed.";
}

void SpriteAnimator::Reflect(Platform::FieldVisitor& v) {
    v("_playAutomatically", _playAutomatically);
    v("_spriteAnimationObject", _spriteAnimationObject);
    v("_spriteRenderer", _spriteRenderer);
}

// A refused clip leaves the running one untouched. An accepted one drops the pending callback, so
// OnComplete has to be called after Play, not before it.
SpriteAnimator* SpriteAnimator::Play(const SpriteAnimation* spriteAnimation, int startFrame) {
    if (!spriteAnimation || !spriteAnimation->IsPlayable()) {
        Log::Error(kInvalidAnimation);
        return nullptr;
    }
    _paused = false;
    _animationTime = 0;
    OnAnimationComplete = nullptr;
    _currentAnimation = spriteAnimation;
    // Needs the clip set first, since the index is checked against its frames. A bad index is
    // logged and the clock stays at 0, so the clip plays from its first frame.
    SetCurrentFrame(startFrame);
    return this;
}

SpriteAnimator* SpriteAnimator::Play(const std::string& name, int startFrame) {
    // Checked up front so that a missing name logs one error, not one from the lookup and another
    // from Play.
    if (!HasAnimation(name)) {
        Log::Error("Animation with name '" + name + "' not found");
        return nullptr;
    }
    return Play(GetAnimationByName(name), startFrame);
}

SpriteAnimator* SpriteAnimator::PlayIfNotPlaying(const SpriteAnimation* spriteAnimation, int startFrame) {
    if (!spriteAnimation || !spriteAnimation->IsPlayable()) {
        Log::Error(kInvalidAnimation);
        return nullptr;
    }
    // Compared by name, not by address, so two clips with the same name count as one. A play-once
    // clip resting on its last frame is still current and is not restarted.
    if (_currentAnimation && _currentAnimation->Name == spriteAnimation->Name) return nullptr;
    return Play(spriteAnimation, startFrame);
}

SpriteAnimator* SpriteAnimator::PlayIfNotPlaying(const std::string& name, int startFrame) {
    if (!HasAnimation(name)) {
        Log::Error("Animation with name '" + name + "' not found");
        return nullptr;
    }
    return PlayIfNotPlaying(GetAnimationByName(name), startFrame);
}

bool SpriteAnimator::HasAnimation(const std::string& name) const {
    if (!_spriteAnimationObject) return false;
    const auto& list = _spriteAnimationObject->SpriteAnimations;
    return std::any_of(list.begin(), list.end(), [&](const SpriteAnimation& a) { return a.Name == name; });
}

// When names repeat, the first match wins. The result points into the library's list.
const SpriteAnimation* SpriteAnimator::GetAnimationByName(const std::string& name) const {
    if (_spriteAnimationObject)
        for (const SpriteAnimation& a : _spriteAnimationObject->SpriteAnimations)
            if (a.Name == name) return &a;
    Log::Error("Can't find animation named " + name);
    return nullptr;
}

const SpriteAnimation* SpriteAnimator::DefaultAnimation() const {
    if (!_spriteAnimationObject || _spriteAnimationObject->SpriteAnimations.empty()) return nullptr;
    return &_spriteAnimationObject->SpriteAnimations.front();
}

SpriteAnimator* SpriteAnimator::OnComplete(std::function<void()> onAnimationComplete) {
    OnAnimationComplete = std::move(onAnimationComplete);
    return this;
}

// Unlike Play, this leaves the pause as it is: a paused animator stays paused on the new clip.
void SpriteAnimator::ChangeAnimation(const SpriteAnimation* spriteAnimation) {
    if (!spriteAnimation || !spriteAnimation->IsPlayable()) {
        Log::Error(kInvalidAnimation);
        return;
    }
    _animationTime = 0;
    OnAnimationComplete = nullptr;
    _currentAnimation = spriteAnimation;
}

void SpriteAnimator::SetCurrentFrame(int frame) {
    if (!_currentAnimation) return;
    const int count = static_cast<int>(_currentAnimation->Frames.size());
    if (frame < 0 || frame >= count) {
        Log::Error("Invalid frame index " + std::to_string(frame) + " for animation '" +
                   _currentAnimation->Name + "' with " + std::to_string(count) + " frames");
        return;
    }
    // The clock counts frames, so the index is stored unchanged.
    _animationTime = static_cast<float>(frame);
}

// With 4 frames and the clock at 9.7, 9 modulo 4 gives frame 1. The caller makes sure there is a
// clip with frames.
int SpriteAnimator::LoopingFrame() const {
    const float count = static_cast<float>(_currentAnimation->Frames.size());
    // Wrapped before truncating: the clock of a long-running loop may not fit an int.
    return static_cast<int>(std::fmod(std::trunc(_animationTime), count));
}

// With 4 frames and the clock at 9.7, the smaller of 9 and 3 gives frame 3. An empty clip would
// make the size minus one wrap round, so GetCurrentFrame rules it out first.
int SpriteAnimator::PlayOnceFrame() const {
    const float last = static_cast<float>(_currentAnimation->Frames.size() - 1);
    return static_cast<int>(std::min(std::trunc(_animationTime), last));
}

int SpriteAnimator::GetCurrentFrame() const {
    if (!_currentAnimation || _currentAnimation->Frames.empty()) return 0;
    switch (_currentAnimation->SpriteAnimationType) {
        case SpriteAnimationType::PlayOnce:
            return PlayOnceFrame();
        case SpriteAnimationType::Looping:
            return LoopingFrame();
        default:
            return 0;
    }
}

Platform::Sprite* SpriteAnimator::GetAnimationFrame() const {
    if (!_currentAnimation || _currentAnimation->Frames.empty()) return nullptr;
    return _currentAnimation->Frames[static_cast<size_t>(GetCurrentFrame())];
}

Platform::Sprite* SpriteAnimator::UpdateAnimation(float deltaTime) {
    if (!_currentAnimation) return nullptr;
    const int fps = _currentAnimation->FPS;
    // At 12 frames a second, a step of 0.25 seconds adds 3.
    _animationTime += static_cast<float>(fps) * deltaTime;
    // The clock counts frames while the threshold is ten times the clip's length in
    // seconds; authored clips are timed to this.
    const float completeAt =
        (1.0f / static_cast<float>(fps)) * static_cast<float>(_currentAnimation->Frames.size()) * 10;
    // For 24 frames at 12 a second the threshold is 20, reached about 1.67 seconds into a clip of
    // 2 seconds. Looping clips get here too, but each callback runs once.
    if (_animationTime >= completeAt && OnAnimationComplete) {
        // Taken out before the call, so a callback that plays on and sets a new one keeps it.
        auto callback = std::move(OnAnimationComplete);
        OnAnimationComplete = nullptr;
        callback();
    }
    // Read after the callback, so a clip started there shows its picture in this same update.
    return GetAnimationFrame();
}

// Each enabling starts the default clip again from frame 0, replacing whatever was current and
// ending a pause.
void SpriteAnimator::OnEnable() {
    if (!_playAutomatically) return;
    if (const SpriteAnimation* clip = DefaultAnimation())
        Play(clip, 0);
    else
        Log::Error("PlayAutomatically is set to TRUE but no default animations were found.");
}

void SpriteAnimator::LateUpdate() {
    if (_paused) return;
    Platform::UiImage* image = _spriteRenderer.Get();
    // Without an image the clock stands still too, so no completion callback comes.
    if (!image) return;
    // An empty entry among the frames leaves the previous picture in place.
    if (Platform::Sprite* sprite = UpdateAnimation(Platform::Time::DeltaTime())) image->sprite = sprite;
}

}  // namespace Vexlo::SpriteAnimator
