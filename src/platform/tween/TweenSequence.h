#pragma once
// Tweens and callbacks laid out on one timeline and driven as one handle: its delay, loops,
// time mode, pause and kill apply to the whole. A sequence is built right after it is
// made (Tweens::Sequence()); once it has started, nothing more can be added.
//
// A tween handed to a sequence belongs to it from then on: it must be fresh (not started)
// and may not loop for ever; its own delay counts as part of its place on the timeline.
// Its start values are read when the sequence reaches it, so a later step starts from
// wherever an earlier step or callback left the target.
//
// A looping sequence puts every tween back to where the sequence began before each new
// pass (Restart), or plays backwards on every second pass (Yoyo; callbacks run only on
// the forward passes).
#include "platform/tween/Tween.h"

namespace Platform {

class TweenSequence : public TweenControl<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenHandle handle) : TweenControl(handle) {}
    operator Tween() const { return Tween(Handle()); }

    // After everything added so far.
    TweenSequence Append(const Tween& tween) const;
    // At the same moment as the last tween appended or inserted.
    TweenSequence Join(const Tween& tween) const;
    // At `seconds` from the start of the sequence.
    TweenSequence Insert(float seconds, const Tween& tween) const;
    TweenSequence AppendInterval(float seconds) const;
    // Moves everything added so far later by `seconds`.
    TweenSequence PrependInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;
    TweenSequence InsertCallback(float seconds, std::function<void()> callback) const;
};

}  // namespace Platform
