#pragma once
// Where touches come from: the device (SdlTouchSource) or a script (ScriptedTouchSource,
// for tests and the autoplayer). The input system polls it once per frame.
#include "platform/input/TouchEvent.h"

#include <vector>

namespace Platform {

class TouchSource {
public:
    virtual ~TouchSource() = default;
    // Appends, in the order they happened, the events since the last poll.
    virtual void Poll(std::vector<TouchEvent>& out) = 0;
};

}  // namespace Platform
