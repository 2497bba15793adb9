#pragma once
// Insets on the four sides of a rectangle (a layout group's padding).
#include "platform/core/Reflection.h"

namespace Platform {

struct RectOffset {
    float left = 0;    // canvas units; 0
    float right = 0;   // 0
    float top = 0;     // 0
    float bottom = 0;  // 0

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    void Reflect(FieldVisitor& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

}  // namespace Platform
