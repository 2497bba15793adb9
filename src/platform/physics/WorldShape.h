#pragma once
// A collider's shape placed in the world: an oriented box or a ball, with the axis-aligned
// bounds that the broad phase compares.
#include "platform/core/Math.h"

namespace Platform {

struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere };

    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit box axes
    Vec3 half{0, 0, 0};                                // box half extents along the axes
    float radius = 0;                                  // ball radius
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};

    // `size` is the box's local edge lengths; `localToWorld` its node's transform.
    static WorldShape Box(const Mat4& localToWorld, const Vec3& localCenter, const Vec3& size);
    static WorldShape Sphere(const Mat4& localToWorld, const Vec3& localCenter, float radius);
    // The box `turnedAlike` was made as, moved: the same as Box with a transform whose first
    // three columns and size are those `turnedAlike` was made from, for less work (the axes
    // and extents depend on nothing else).
    static WorldShape MovedBox(const WorldShape& turnedAlike, const Mat4& localToWorld,
                               const Vec3& localCenter);

    bool BoundsOverlap(const WorldShape& other) const {
        return boundsMin.x <= other.boundsMax.x && other.boundsMin.x <= boundsMax.x &&
               boundsMin.y <= other.boundsMax.y && other.boundsMin.y <= boundsMax.y &&
               boundsMin.z <= other.boundsMax.z && other.boundsMin.z <= boundsMax.z;
    }
    // Touching counts as overlapping.
    bool Overlaps(const WorldShape& other) const;
};

}  // namespace Platform
