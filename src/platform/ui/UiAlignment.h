#pragma once
// Where something sits in a rectangle: text in its label, children in a layout group.
#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace Platform {

enum class UiAlignment : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right; 0 top, 0.5 middle, 1 bottom.
inline float AlignmentOnAxis(UiAlignment a, int axis) {
    const int i = static_cast<int>(a);
    const int column = i % 3;
    const int row = i / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

}  // namespace Platform

SR_ENUM(Platform::UiAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight);
