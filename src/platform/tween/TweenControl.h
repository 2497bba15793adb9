#pragma once
// What every tween handle can do. The TweenManager owns tweens, sequences and delayed calls;
// game code holds these small handles. A handle to something that has finished or was
// killed is inert: calls on it do nothing and IsActive()/IsPlaying() read false, so a
// component may keep a handle around and kill it "just in case" at any time.
//
// The setters return the handle, so a tween reads as one statement:
//   Tweens::LocalMove(node, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Platform {

class Object;

// How a looping tween goes round: from the start again, back and forth, or on from where
// the last pass ended (each pass adds the tween's change once more).
enum class LoopType : int32_t { Restart, Yoyo, Incremental };

// Names one entry of the manager; the serial is unique for the life of the process, so a
// stale handle never reaches a newer tween in a reused slot (or in another engine).
struct TweenHandle {
    uint32_t index = 0;
    uint64_t serial = 0;  // 0: no tween
    bool operator==(const TweenHandle&) const = default;
};

namespace TweenDetail {
void SetEase(TweenHandle h, Ease ease);
void SetDelay(TweenHandle h, float seconds);
void SetLoops(TweenHandle h, int count, LoopType type);
void SetUpdate(TweenHandle h, bool realTime);
void SetLink(TweenHandle h, const Object* target);
void SetRelative(TweenHandle h, bool relative);
void OnStart(TweenHandle h, std::function<void()> callback);
void OnUpdate(TweenHandle h, std::function<void()> callback);
void OnComplete(TweenHandle h, std::function<void()> callback);
void Pause(TweenHandle h);
void Play(TweenHandle h);
void Kill(TweenHandle h, bool complete);
void Complete(TweenHandle h);
bool IsActive(TweenHandle h);
bool IsPlaying(TweenHandle h);
}  // namespace TweenDetail

template <class Self>
class TweenControl {
public:
    Self SetEase(Ease ease) const {
        TweenDetail::SetEase(handle_, ease);
        return Me();
    }
    // Seconds to wait before starting; start values are read when the delay is over. Only
    // before the tween has started.
    Self SetDelay(float seconds) const {
        TweenDetail::SetDelay(handle_, seconds);
        return Me();
    }
    // count passes in all (1 plays once); -1 loops for ever. The delay runs only once.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        TweenDetail::SetLoops(handle_, count, type);
        return Me();
    }
    // true counts real time, so the tween runs on while the game's time scale is 0.
    Self SetUpdate(bool realTime) const {
        TweenDetail::SetUpdate(handle_, realTime);
        return Me();
    }
    // Ties the tween to a node or component: Tweens::Kill(target) stops it, and so does
    // destroying the target (then no callback of it runs again). Null unties it.
    Self SetLink(const Object* target) const {
        TweenDetail::SetLink(handle_, target);
        return Me();
    }
    // The end value is read as a change from the start value. Only before the tween has started.
    Self SetRelative(bool relative = true) const {
        TweenDetail::SetRelative(handle_, relative);
        return Me();
    }
    Self OnStart(std::function<void()> callback) const {
        TweenDetail::OnStart(handle_, std::move(callback));
        return Me();
    }
    // After every step that changed the value.
    Self OnUpdate(std::function<void()> callback) const {
        TweenDetail::OnUpdate(handle_, std::move(callback));
        return Me();
    }
    // Once, when the last pass ends or the tween is completed; never after a plain Kill.
    Self OnComplete(std::function<void()> callback) const {
        TweenDetail::OnComplete(handle_, std::move(callback));
        return Me();
    }

    void Pause() const { TweenDetail::Pause(handle_); }
    void Play() const { TweenDetail::Play(handle_); }
    // Stops it for good; with complete it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false) const { TweenDetail::Kill(handle_, complete); }
    // Jumps to the end (the end of the current pass when looping for ever) and runs OnComplete.
    void Complete() const { TweenDetail::Complete(handle_); }
    // Alive: not finished, not killed (it may be paused or still waiting out its delay).
    bool IsActive() const { return TweenDetail::IsActive(handle_); }
    bool IsPlaying() const { return TweenDetail::IsPlaying(handle_); }
    // Whether the handle was ever given a tween (it may have ended since).
    bool IsSet() const { return handle_.serial != 0; }
    TweenHandle Handle() const { return handle_; }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenHandle handle) : handle_(handle) {}

private:
    Self Me() const { return static_cast<const Self&>(*this); }

    TweenHandle handle_;
};

}  // namespace Platform

SR_ENUM(Platform::LoopType, Restart, Yoyo, Incremental);
