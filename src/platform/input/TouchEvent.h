#pragma once
// What a touch source reports: a finger went down, moved, went up or was taken away.
#include "platform/core/Math.h"

namespace Platform {

struct TouchEvent {
    enum class Type { Down, Move, Up, Cancel };

    Type type = Type::Down;
    int fingerId = 0;
    Vec2 position{0, 0};  // pixels, origin at the lower left, y up
};

}  // namespace Platform
