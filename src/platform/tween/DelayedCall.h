#pragma once
// A one-shot timer: constructing it with a time and a callback schedules the call, and the
// object is the handle (kill it to cancel, pause and play it, ask whether it is pending).
//   _connectionTween = DelayedCall(3, [this] { CheckConnectionAndStartGameplay(); }, true);
// A default DelayedCall names nothing. Zero seconds call back on the next update, never
// inside the constructor.
#include "platform/tween/Tween.h"

namespace Platform {

class DelayedCall : public TweenControl<DelayedCall> {
public:
    DelayedCall() = default;
    explicit DelayedCall(TweenHandle handle) : TweenControl(handle) {}
    // realTime counts real seconds, so the call still comes while the time scale is 0.
    DelayedCall(float seconds, std::function<void()> callback, bool realTime = false);
    operator Tween() const { return Tween(Handle()); }
};

}  // namespace Platform
