#pragma once
// An axis-aligned box in some space (a mesh's own, or the world), as centre and half size.
#include "platform/core/Math.h"

namespace Platform {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size on each axis

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    void Encapsulate(const Vec3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vec3& point) const;
    bool Intersects(const Bounds& other) const;
    // The box around this one after the transform (rotations make it grow, never shrink to miss).
    Bounds Transformed(const Mat4& transform) const;
};

}  // namespace Platform
