#include "platform/render/MeshData.h"

#include <algorithm>

namespace Platform {
namespace {
// Room for `extra` more elements. Growing at least geometrically keeps a mesh built from
// thousands of appended parts linear: reserving exactly for each part would copy the
// whole mesh every time.
template <class T>
void ReserveMore(std::vector<T>& list, size_t extra) {
    const size_t needed = list.size() + extra;
    if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
}
}  // namespace

uint32_t MeshData::AddVertex(const MeshVertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void MeshData::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshData::AddOrientedTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const Vec3 n = glm::cross(pb - pa, pc - pa);
    if (glm::dot(n, n) < 1e-14f) return;
    const Vec3 expected = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (glm::dot(n, expected) >= 0)
        AddTriangle(a, b, c);
    else
        AddTriangle(a, c, b);
}

void MeshData::AddOrientedQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddOrientedTriangle(a, b, c);
    AddOrientedTriangle(a, c, d);
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    if (&other == this) {
        // Reading the lists while they grow would never end; append a copy instead.
        const MeshData copy = other;  // NOLINT(performance-unnecessary-copy-initialization)
        Append(copy, transform);
        return;
    }
    const auto base = static_cast<uint32_t>(vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; flip it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    ReserveMore(vertices, other.vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    ReserveMore(indices, other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                       c = other.indices[i + 2] + base;
        if (mirrored)
            AddTriangle(a, c, b);
        else
            AddTriangle(a, b, c);
    }
}

void MeshData::SetColor(const ColorRGBA& color) {
    for (auto& v : vertices) v.color = color;
}

void MeshData::MakeFlat() {
    std::vector<MeshVertex> flat;
    flat.reserve(indices.size());
    std::vector<uint32_t> flatIndices;
    flatIndices.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        // Clockwise front faces in a left-handed world: (b - a) x (c - a) points out.
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : a.normal;
        a.normal = b.normal = c.normal = n;
        for (const MeshVertex* v : {&a, &b, &c}) {
            flatIndices.push_back(static_cast<uint32_t>(flat.size()));
            flat.push_back(*v);
        }
    }
    vertices = std::move(flat);
    indices = std::move(flatIndices);
}

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return {};
    Vec3 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace Platform
