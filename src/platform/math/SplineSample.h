#pragma once
// One point of a spline path in world space: where it is and which way the road runs.
#include "platform/core/Math.h"

namespace Platform {

struct SplineSample {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};      // unit tangent in driving direction
    Vec3 up{0, 1, 0};           // unit, at right angles to forward
    Quat rotation{1, 0, 0, 0};  // looks along forward with up as its up
    double percent = 0;         // where on the path, 0..1 by length
};

}  // namespace Platform
