/*
 * Keeps scripted touch events in a queue sorted by absolute poll number. The scheduling calls all
 * go through Schedule, which turns a relative frame into such a number, and Poll hands out the
 * events that are due from the front.
 */
#include "platform/input/ScriptedTouchSource.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Platform {

void ScriptedTouchSource::Schedule(int frame, TouchEvent event) {
    if (frame < 0) {
        Log::Error("ScriptedTouchSource: frame " + std::to_string(frame) +
                   " is in the past; using the next frame");
        frame = 0;
    }
    // After 5 polls, frame 2 becomes 7 and comes out on the third poll from now.
    const uint64_t at = polls_ + static_cast<uint64_t>(frame);
    // Inserting after entries of the same frame keeps them in scheduling order.
    auto it = std::upper_bound(queue_.begin(), queue_.end(), at,
                               [](uint64_t f, const Scheduled& s) { return f < s.frame; });
    queue_.insert(it, {at, event});
}

void ScriptedTouchSource::Press(int finger, Vec2 position, int frame) {
    Schedule(frame, {TouchEvent::Type::Down, finger, position});
}

void ScriptedTouchSource::Move(int finger, Vec2 position, int frame) {
    Schedule(frame, {TouchEvent::Type::Move, finger, position});
}

void ScriptedTouchSource::Release(int finger, Vec2 position, int frame) {
    Schedule(frame, {TouchEvent::Type::Up, finger, position});
}

void ScriptedTouchSource::Cancel(int finger, int frame) {
    Schedule(frame, {TouchEvent::Type::Cancel, finger, Vec2(0)});
}

void ScriptedTouchSource::Drag(int finger, Vec2 from, Vec2 to, int steps, int startFrame) {
    steps = std::max(steps, 1);
    Press(finger, from, startFrame);
    // With 4 steps from x 0 to 100 and startFrame 0, the moves reach 25, 50, 75 and 100 on frames
    // 1 to 4, and the release falls on frame 5.
    for (int i = 1; i <= steps; ++i)
        Move(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
             startFrame + i);
    Release(finger, to, startFrame + steps + 1);
}

void ScriptedTouchSource::Poll(std::vector<TouchEvent>& out) {
    size_t n = 0;
    while (n < queue_.size() && queue_[n].frame <= polls_) out.push_back(queue_[n++].event);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    ++polls_;
}

}  // namespace Platform
