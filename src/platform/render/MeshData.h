#pragma once
// Vertices and triangles on the CPU, as the builders make them and meshes keep them.
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <vector>

namespace Platform {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    ColorRGBA color{1};  // multiplied with the material's colour
    Vec2 uv{0};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)

    uint32_t AddVertex(const MeshVertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad a-b-c-d going clockwise seen from the front.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // The same, but wound to face the side the vertices' normals point to, whatever order
    // they come in; triangles with no area are left out.
    void AddOrientedTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddOrientedQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Adds another mesh's triangles, moved by `transform`, so several primitives make one mesh.
    void Append(const MeshData& other, const Mat4& transform = Mat4(1.0f));
    void SetColor(const ColorRGBA& color);
    // Every triangle gets vertices of its own with the face's normal: the faceted look.
    void MakeFlat();
    Bounds ComputeBounds() const;
};

}  // namespace Platform
