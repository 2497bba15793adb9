#pragma once
// Flips the sprite of one UI image through a named clip of its library at the clip's frame
// rate, wrapping round or holding the last frame, with a one-shot completion callback.
// The play calls return the animator (for chaining) or null when they did nothing:
//   animator->Play("Spin")->OnComplete([this] { ShowPrize(); });
// Bad input is written to the error log and changes nothing; a clip without frames or
// with a frame rate below 1 counts as invalid.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"
#include "ui/SpriteAnimator/SpriteAnimation.h"
#include "ui/SpriteAnimator/SpriteAnimationObject.h"

#include <functional>
#include <string>

namespace Vexlo::SpriteAnimator {

class SpriteAnimator : public Platform::Component {
public:
    void Reflect(Platform::FieldVisitor& v) override;

    SpriteAnimator* Play(const SpriteAnimation* spriteAnimation, int startFrame = 0);
    SpriteAnimator* Play(const std::string& name, int startFrame = 0);
    // Like Play, unless a clip of the same name is current: then nothing changes (null).
    SpriteAnimator* PlayIfNotPlaying(const SpriteAnimation* spriteAnimation, int startFrame = 0);
    SpriteAnimator* PlayIfNotPlaying(const std::string& name, int startFrame = 0);
    bool HasAnimation(const std::string& name) const;
    // The first clip of that name; reported and null when there is none.
    const SpriteAnimation* GetAnimationByName(const std::string& name) const;
    // The library's first clip, or null.
    const SpriteAnimation* DefaultAnimation() const;
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    // Replaces the completion callback (one at a time).
    SpriteAnimator* OnComplete(std::function<void()> onAnimationComplete);
    // Switches the clip from its first frame, keeping the pause as it is.
    void ChangeAnimation(const SpriteAnimation* spriteAnimation);
    void SetCurrentFrame(int frame);
    int GetCurrentFrame() const;
    // Moves the clock on and returns the sprite to show (null without a clip).
    Platform::Sprite* UpdateAnimation(float deltaTime);
    Platform::Sprite* GetAnimationFrame() const;

    const SpriteAnimation* CurrentAnimation() const { return _currentAnimation; }
    float AnimationTime() const { return _animationTime; }
    bool IsPaused() const { return _paused; }
    bool HasCompletionCallback() const { return static_cast<bool>(OnAnimationComplete); }

    // Authored; underscored as in the data, open so a scene or a test can wire them.
    bool _playAutomatically = true;  // plays the default clip whenever enabled; on by default
    SpriteAnimationObject* _spriteAnimationObject = nullptr;  // the clip library; none by default
    Platform::Ref<Platform::UiImage> _spriteRenderer;  // the image whose sprite is swapped; none by default

    void OnEnable() override;
    void LateUpdate() override;

private:
    int LoopingFrame() const;
    int PlayOnceFrame() const;

    const SpriteAnimation* _currentAnimation = nullptr;
    float _animationTime = 0;  // in frames, not seconds
    bool _paused = false;
    std::function<void()> OnAnimationComplete;
};
SR_DECLARE_COMPONENT(SpriteAnimator);

}  // namespace Vexlo::SpriteAnimator
