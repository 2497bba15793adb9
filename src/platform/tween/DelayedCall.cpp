/*
 * Schedules a callback as a manager-owned tween entry: the wait is its delay, the callback its
 * completion, and the returned handle controls it.
 */
#include "platform/tween/DelayedCall.h"

#include "platform/tween/TweenEntry.h"
#include "platform/tween/TweenManager.h"

namespace Platform {
namespace {
TweenHandle Schedule(float seconds, std::function<void()> callback, bool realTime) {
    TweenManager& m = TweenManager::Get();
    TweenEntry& e = m.Create(0, nullptr);
    e.kind.emplace<TweenKinds::Call>();
    // A negative time or NaN fails this test and becomes 0, so -2 waits no time.
    e.delay = seconds >= 0 ? seconds : 0;
    e.realTime = realTime;
    e.ease = Ease::Linear;
    e.onComplete = std::move(callback);
    return TweenManager::HandleOf(e);
}
}  // namespace

DelayedCall::DelayedCall(float seconds, std::function<void()> callback, bool realTime)
    : TweenControl(Schedule(seconds, std::move(callback), realTime)) {}

}  // namespace Platform
