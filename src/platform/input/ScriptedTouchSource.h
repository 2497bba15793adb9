#pragma once
// Touches from a script, for tests and the autoplayer. Every call schedules an event for
// a coming frame: `frame` 0 is the next frame the input system reads, 1 the one after.
// Events of one frame are delivered in the order they were scheduled.
#include "platform/input/TouchSource.h"

#include <cstdint>
#include <vector>

namespace Platform {

class ScriptedTouchSource : public TouchSource {
public:
    void Press(int finger, Vec2 position, int frame = 0);
    void Move(int finger, Vec2 position, int frame = 0);
    void Release(int finger, Vec2 position, int frame = 0);
    void Cancel(int finger, int frame = 0);
    // Press at `from` on `startFrame`, move in `steps` equal steps on the following frames
    // to `to`, and release there on the frame after the last step.
    void Drag(int finger, Vec2 from, Vec2 to, int steps, int startFrame = 0);

    // Nothing left to deliver.
    bool Idle() const { return queue_.empty(); }
    void Clear() { queue_.clear(); }

    void Poll(std::vector<TouchEvent>& out) override;

private:
    struct Scheduled {
        uint64_t frame;
        TouchEvent event;
    };
    void Schedule(int frame, TouchEvent event);

    std::vector<Scheduled> queue_;  // by frame, then by order of scheduling
    uint64_t polls_ = 0;            // frames read so far
};

}  // namespace Platform
