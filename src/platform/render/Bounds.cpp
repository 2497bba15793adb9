/*
 * Grows, tests and transforms centre-and-half-size boxes, going through the min and max corners to
 * grow them.
 */
#include "platform/render/Bounds.h"

#include <cmath>

namespace Platform {

// A default Bounds is the single point at the origin, so growing from it keeps the origin inside.
void Bounds::Encapsulate(const Vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Boxes that only touch count as intersecting.
bool Bounds::Intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(o.center - center);
    const Vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // The extents through the absolute linear part give the tight box of the rotated box.
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    // A quarter turn about z makes extents (2, 1, 0) into (1, 2, 0); glm indexes the column first.
    Vec3 e{0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

}  // namespace Platform
