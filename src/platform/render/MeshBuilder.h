#pragma once
// The primitive shapes the game's art is made of. Every shape is centred on the origin and
// fills `size` (its bounding box); curved shapes take a segment count, low by default for
// the low-poly look. Normals point outwards; uv runs 0..1 across each face or around.
#include "platform/render/MeshData.h"

namespace Platform {

class MeshBuilder {
public:
    static MeshData Box(const Vec3& size);
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
    static MeshData RoundedBox(const Vec3& size, float radius, int cornerSegments = 3);
    // Upright along y; x and z give the diameters.
    static MeshData Cylinder(const Vec3& size, int segments = 16);
    // Base at the bottom, tip at the top.
    static MeshData Cone(const Vec3& size, int segments = 16);
    static MeshData Sphere(const Vec3& size, int segments = 16, int rings = 10);
    // Upright; y is the full height including the round ends, x and z the diameter.
    static MeshData Capsule(const Vec3& size, int segments = 16, int rings = 8);
    // In the xy plane, facing -z (towards a camera that looks along +z).
    static MeshData Quad(const Vec2& size);
    // In the xz plane, facing up, cut into `subdivisions` squares per side.
    static MeshData Plane(const Vec2& size, int subdivisions = 1);
};

}  // namespace Platform
