#include "platform/input/InputSystem.h"

#include <algorithm>

namespace Platform {

InputSystem::InputSystem() {
    touches_.reserve(16);
    events_.reserve(64);
    deferred_.reserve(16);
}

InputSystem::~InputSystem() = default;

void InputSystem::ReplaceSource(std::unique_ptr<TouchSource> source) {
    source_ = std::move(source);
    deferred_.clear();
    cancelAll_ = true;
}

void InputSystem::OnFrame(FramePhase phase) {
    if (phase == FramePhase::EarlyUpdate) ProcessFrame();
}

Touch* InputSystem::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

namespace {
bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}
}  // namespace

void InputSystem::ProcessFrame() {
    std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    if (cancelAll_) {
        for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
        cancelAll_ = false;
    }

    events_.clear();
    events_.swap(deferred_);
    if (source_) source_->Poll(events_);
    for (const TouchEvent& e : events_) Apply(e);
    if (!touches_.empty()) lastPosition_ = touches_.front().position;
}

void InputSystem::Apply(const TouchEvent& e) {
    // Once one event of a finger waits for the next frame, the ones after it wait too.
    const bool waiting = std::any_of(deferred_.begin(), deferred_.end(),
                                     [&](const TouchEvent& d) { return d.fingerId == e.fingerId; });
    if (waiting) {
        deferred_.push_back(e);
        return;
    }
    Touch* t = Find(e.fingerId);
    switch (e.type) {
        case TouchEvent::Type::Down:
        case TouchEvent::Type::Move:
            if (t && IsOver(t->phase)) {
                // The same finger again after it lifted this frame: a new touch, next frame.
                if (e.type == TouchEvent::Type::Down) deferred_.push_back(e);
                return;
            }
            if (!t) {
                // A move without a down (the down was missed) starts the touch all the same.
                touches_.push_back({e.fingerId, e.position, Vec2(0), TouchPhase::Began});
                return;
            }
            // A touch has no movement in the frame it begins; it just lands where it is.
            if (t->phase != TouchPhase::Began) {
                t->deltaPosition += e.position - t->position;
                t->phase = t->deltaPosition != Vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary;
            }
            t->position = e.position;
            return;
        case TouchEvent::Type::Up:
        case TouchEvent::Type::Cancel:
            if (!t || IsOver(t->phase)) return;
            if (t->phase == TouchPhase::Began) {
                deferred_.push_back(e);
                return;
            }
            if (e.type == TouchEvent::Type::Up) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            return;
    }
}

}  // namespace Platform
