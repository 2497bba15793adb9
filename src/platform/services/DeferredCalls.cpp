/*
 * Queues calls for a later frame. Both posting overloads go through Post, which stamps the current
 * frame count; OnFrame moves entries with an older stamp to due_, then runs them in posting order.
 */
#include "platform/services/DeferredCalls.h"

#include "platform/core/Log.h"

#include <utility>

namespace Platform {

bool DeferredCalls::PostNextFrame(std::function<void()> call) {
    Pending p;
    p.call = std::move(call);
    return Post(std::move(p));
}

bool DeferredCalls::PostNextFrame(std::function<void()> call, std::weak_ptr<void> owner) {
    Pending p;
    p.call = std::move(call);
    p.owner = std::move(owner);
    // An empty weak_ptr also counts as expired, so without this flag OnFrame would drop calls
    // posted with no owner.
    p.owned = true;
    return Post(std::move(p));
}

bool DeferredCalls::Post(Pending pending) {
    if (!Engine::HasCurrent()) {
        Log::Warning("A platform result was due on a later frame, but no engine is running; it is dropped");
        return false;
    }
    Engine& engine = Engine::Current();
    pending.frame = engine.Time().frameCount;
    engine.GetSystem<DeferredCalls>().pending_.push_back(std::move(pending));
    return true;
}

void DeferredCalls::OnFrame(FramePhase phase) {
    if (phase != FramePhase::EarlyUpdate || pending_.empty()) return;
    const uint64_t frame = Engine::Current().Time().frameCount;
    // Split first: a call may post again, and what it posts waits for the frame after.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A call posted in frame 7 stays queued while the count is 7 and runs at 8.
        if (it->frame < frame) {
            due_.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due_) {
        if (p.owned && p.owner.expired()) continue;
        p.call();
    }
    due_.clear();
}

}  // namespace Platform
