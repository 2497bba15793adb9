#pragma once
// The frame's touches, for game and UI code: Input::TouchCount(), Input::GetTouch(0).
// The mouse-style helpers look at the first touch only, which is how a one-finger game
// reads a drag; on desktop the left mouse button is that finger.
#include "platform/core/Math.h"
#include "platform/input/Touch.h"

#include <vector>

namespace Platform {

class Input {
public:
    static int TouchCount();
    // The touch at `index` (0 = the oldest finger down); out of range, an error and a
    // Canceled touch with finger id -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // The first touch began this frame.
    static bool GetMouseButtonDown();
    // The first touch is down (began, moved or stationary).
    static bool GetMouseButton();
    // The first touch ended or was cancelled this frame.
    static bool GetMouseButtonUp();
    // The first touch's position, or where it was last seen when no finger is down.
    static Vec2 MousePosition();
};

}  // namespace Platform
