#pragma once
// The device's own mute switch, apart from the game's sound setting.
#include "platform/core/Event.h"

namespace Platform {

class DeviceMute {
public:
    virtual ~DeviceMute() = default;
    virtual bool IsMuted() const = 0;
    // Raised with the new state whenever it changes.
    Event<bool> MuteChanged;
};

}  // namespace Platform
