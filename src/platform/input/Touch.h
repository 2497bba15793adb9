#pragma once
// One finger on the screen, as the game sees it in a frame.
#include "platform/core/Math.h"

#include <cstdint>

namespace Platform {

enum class TouchPhase : int32_t {
    Began,       // put down this frame
    Moved,       // down and moved since the last frame
    Stationary,  // down and still
    Ended,       // lifted this frame
    Canceled,    // taken away by the system this frame (focus lost, going to the background)
};

struct Touch {
    int fingerId = -1;         // small number, stable while the finger is down; the mouse is 0
    Vec2 position{0, 0};       // pixels, origin at the lower left, y up
    Vec2 deltaPosition{0, 0};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace Platform
