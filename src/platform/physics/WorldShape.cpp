/*
 * Places box and ball colliders in the world and tests pairs of them for overlap. Box and Sphere
 * turn a transform into a centre, sizes and axis-aligned bounds, and MovedBox redoes only what a
 * move changes. Overlaps picks the test by the two kinds. It does not look at the bounds, so a
 * caller that wants the cheap rejection calls BoundsOverlap first.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr float kTiny = 1e-12f;

bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // Separating axes: the three face normals of each box and the nine edge cross products.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            // The epsilon keeps near-parallel edges, whose cross product is almost zero,
            // from being taken for a separating axis.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    const Vec3 d = b.center - a.center;
    // The offset between centres in a's frame; r holds b's axes in that same frame, so the tests
    // below need no more world-space vectors.
    const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    const float* ea = &a.half.x;
    const float* eb = &b.half.x;
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is the cross product of a's edge i and b's edge j, so those two extents add
            // nothing to the reach. It is not normalised, which does no harm because both sides of
            // the comparison carry the same factor.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool BoxSphere(const WorldShape& box, const WorldShape& ball) {
    const Vec3 d = ball.center - box.center;
    Vec3 closest = box.center;
    const float* e = &box.half.x;
    // Clamping on each box axis gives the box's nearest point, or the ball's centre itself when it
    // is inside. With half extent 1 and the ball 3 along that axis, the gap is 2, so radius 2 just
    // touches.
    for (int i = 0; i < 3; ++i) closest += box.axis[i] * std::clamp(glm::dot(d, box.axis[i]), -e[i], e[i]);
    const Vec3 gap = ball.center - closest;
    return glm::dot(gap, gap) <= ball.radius * ball.radius;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    const Vec3 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}
}  // namespace

WorldShape WorldShape::Box(const Mat4& m, const Vec3& localCenter, const Vec3& size) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = Vec3(m * Vec4(localCenter, 1.0f));
    float* half = &s.half.x;
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = glm::length(column);
        // Scale is held in the column length: size 2 under scale 3 gives a half extent of 3.
        half[i] = 0.5f * std::abs(size[i]) * length;
        // A column scaled to nothing has no direction, so the matching world axis stands in and
        // the division by zero is avoided.
        s.axis[i] = length > kTiny ? column / length : Vec3(i == 0, i == 1, i == 2);
    }
    // A rotated child under a non-uniformly scaled parent is sheared; the box is then
    // treated as the nearest right-angled one.
    s.axis[1] = s.axis[1] - s.axis[0] * glm::dot(s.axis[1], s.axis[0]);
    s.axis[1] = glm::length(s.axis[1]) > kTiny ? glm::normalize(s.axis[1])
                                               : glm::normalize(glm::cross(s.axis[2], s.axis[0]));
    // The sign keeps the third axis on its original side, so a mirrored transform stays mirrored.
    s.axis[2] = glm::cross(s.axis[0], s.axis[1]) *
                (glm::dot(glm::cross(s.axis[0], s.axis[1]), s.axis[2]) < 0 ? -1.0f : 1.0f);
    Vec3 extent(0);
    for (int i = 0; i < 3; ++i) extent += glm::abs(s.axis[i]) * half[i];
    s.boundsMin = s.center - extent;
    s.boundsMax = s.center + extent;
    return s;
}

WorldShape WorldShape::MovedBox(const WorldShape& turnedAlike, const Mat4& m, const Vec3& localCenter) {
    // Worked out exactly as Box does, so the bits are the same.
    WorldShape s = turnedAlike;
    s.center = Vec3(m * Vec4(localCenter, 1.0f));
    const float* half = &s.half.x;
    Vec3 extent(0);
    // The sum keeps the form it has in Box, since the order of float operations decides the last
    // bits.
    for (int i = 0; i < 3; ++i) extent += glm::abs(s.axis[i]) * half[i];
    s.boundsMin = s.center - extent;
    s.boundsMax = s.center + extent;
    return s;
}

WorldShape WorldShape::Sphere(const Mat4& m, const Vec3& localCenter, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = Vec3(m * Vec4(localCenter, 1.0f));
    // A ball stays a ball under uneven scale, so the longest column wins: lengths 1, 2, 3 with
    // radius 0.5 give 1.5.
    const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    s.radius = std::abs(radius) * scale;
    s.boundsMin = s.center - Vec3(s.radius);
    s.boundsMax = s.center + Vec3(s.radius);
    return s;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    // BoxSphere takes the box first, so the arguments swap when this shape is the ball.
    if (kind == Kind::Box) return other.kind == Kind::Box ? BoxBox(*this, other) : BoxSphere(*this, other);
    return other.kind == Kind::Box ? BoxSphere(other, *this) : SphereSphere(*this, other);
}

}  // namespace Platform
