#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// One row of a shape of revolution: a ring at height y with radius r (of the unit shape),
// its normal in the (radius, y) plane. A row that starts a strip is not joined to the row
// before it, which leaves a hard edge (a cylinder's rim).
struct LatheRow {
    float r, y;
    float nr, ny;
    bool startsStrip = false;
};

// Revolves the rows about y; the unit shape is then stretched to `size`.
MeshData Lathe(const std::vector<LatheRow>& rows, const Vec3& size, int segments) {
    MeshData m;
    const Vec3 half = size * 0.5f;
    const int ringVerts = segments + 1;
    m.vertices.reserve(rows.size() * static_cast<size_t>(ringVerts));
    for (size_t i = 0; i < rows.size(); ++i) {
        const LatheRow& row = rows[i];
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float a = t * 2.0f * kPi;
            const float c = std::cos(a), sn = std::sin(a);
            MeshVertex v;
            v.position = Vec3(row.r * c * half.x, row.y * half.y, row.r * sn * half.z);
            // Stretching a shape scales its normals by the inverse.
            Vec3 n(row.nr * c / std::max(half.x, 1e-6f), row.ny / std::max(half.y, 1e-6f),
                   row.nr * sn / std::max(half.z, 1e-6f));
            v.normal = glm::length(n) > 1e-9f ? glm::normalize(n) : Vec3(0, row.ny >= 0 ? 1 : -1, 0);
            v.uv = Vec2(t, row.y * 0.5f + 0.5f);
            m.vertices.push_back(v);
        }
    }
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i + 1].startsStrip) continue;
        const auto r0 = static_cast<uint32_t>(i * static_cast<size_t>(ringVerts));
        const auto r1 = r0 + static_cast<uint32_t>(ringVerts);
        for (int s = 0; s < segments; ++s) {
            const auto u = static_cast<uint32_t>(s);
            m.AddOrientedQuad(r0 + u, r0 + u + 1, r1 + u + 1, r1 + u);
        }
    }
    return m;
}

// Rows of a hemisphere-like arc from angle a0 to a1 (0 = top pole, pi = bottom pole),
// centred at height `centerY` with radius `radius` in unit-shape coordinates.
// `yScale` squashes the arc along y in unit-shape terms; its normals are given in the unit
// shape's terms too, so that the stretch to the real size makes them round again.
void ArcRows(std::vector<LatheRow>& rows, float a0, float a1, int steps, float centerY, float yScale,
             bool startsStrip) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(a), c = std::cos(a);
        rows.push_back({s, centerY + c * yScale, s * yScale, c, startsStrip && i == 0});
    }
}

// Sample positions along one axis of a rounded box's face: denser where the edge curves.
std::vector<float> RoundedAxis(float half, float radius, int k) {
    std::vector<float> out;
    if (radius <= 0 || k <= 0) return {-half, half};
    for (int i = 0; i <= k; ++i) {
        const float a = (kPi / 4) * static_cast<float>(k - i) / static_cast<float>(k);
        out.push_back(-half + radius - radius * std::tan(a));
    }
    for (int i = 0; i <= k; ++i) {
        const float a = (kPi / 4) * static_cast<float>(i) / static_cast<float>(k);
        const float x = half - radius + radius * std::tan(a);
        if (x - out.back() > 1e-5f) out.push_back(x);
    }
    return out;
}

}  // namespace

MeshData MeshBuilder::Box(const Vec3& size) {
    return RoundedBox(size, 0.0f, 0);
}

MeshData MeshBuilder::RoundedBox(const Vec3& size, float radius, int cornerSegments) {
    const Vec3 half = glm::abs(size) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0) cornerSegments = 0;
    const Vec3 inner = half - Vec3(radius);
    MeshData m;
    // Each face: its normal axis, the two axes spanning it, the side it is on.
    const int axes[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& ax : axes) {
        for (const float side : {1.0f, -1.0f}) {
            const int n = ax[0], u = ax[1], v = ax[2];
            const auto us = RoundedAxis(half[u], radius, cornerSegments);
            const auto vs = RoundedAxis(half[v], radius, cornerSegments);
            const auto base = static_cast<uint32_t>(m.vertices.size());
            for (size_t j = 0; j < vs.size(); ++j)
                for (size_t i = 0; i < us.size(); ++i) {
                    Vec3 p{0};
                    p[n] = side * half[n];
                    p[u] = us[i];
                    p[v] = vs[j];
                    const Vec3 core = glm::clamp(p, -inner, inner);
                    Vec3 normal = p - core;
                    if (glm::length(normal) < 1e-7f) {
                        normal = Vec3(0);
                        normal[n] = side;
                    }
                    normal = glm::normalize(normal);
                    MeshVertex vert;
                    vert.position = core + normal * radius;
                    if (radius <= 0) vert.position = p;
                    vert.normal = normal;
                    vert.uv = Vec2(static_cast<float>(i) / static_cast<float>(us.size() - 1),
                                   static_cast<float>(j) / static_cast<float>(vs.size() - 1));
                    m.vertices.push_back(vert);
                }
            const auto w = static_cast<uint32_t>(us.size());
            for (uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (uint32_t i = 0; i + 1 < w; ++i) {
                    const uint32_t a = base + j * w + i;
                    m.AddOrientedQuad(a, a + 1, a + w + 1, a + w);
                }
        }
    }
    return m;
}

MeshData MeshBuilder::Cylinder(const Vec3& size, int segments) {
    segments = std::max(segments, 3);
    std::vector<LatheRow> rows = {
        {0, 1, 0, 1, true},   {1, 1, 0, 1},    // top cap
        {1, 1, 1, 0, true},   {1, -1, 1, 0},   // side
        {1, -1, 0, -1, true}, {0, -1, 0, -1},  // bottom cap
    };
    return Lathe(rows, size, segments);
}

MeshData MeshBuilder::Cone(const Vec3& size, int segments) {
    segments = std::max(segments, 3);
    // The side's normal leans up by the slope; expressed for the unit cone before stretching.
    const float nr = 2.0f, ny = 1.0f;
    const float len = std::sqrt(nr * nr + ny * ny);
    std::vector<LatheRow> rows = {
        {0, 1, nr / len, ny / len, true},
        {1, -1, nr / len, ny / len},
        {1, -1, 0, -1, true},
        {0, -1, 0, -1},
    };
    return Lathe(rows, size, segments);
}

MeshData MeshBuilder::Sphere(const Vec3& size, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<LatheRow> rows;
    ArcRows(rows, 0, kPi, rings, 0, 1, true);
    return Lathe(rows, size, segments);
}

MeshData MeshBuilder::Capsule(const Vec3& size, int segments, int rings) {
    segments = std::max(segments, 3);
    const int half = std::max(rings / 2, 1);
    const float diameter = std::min(std::abs(size.x), std::abs(size.z));
    const float height = std::max(std::abs(size.y), diameter);
    if (height <= 0) return Sphere(Vec3(0), segments, rings);
    // In units of half the height, the round ends' radius along y.
    const float ry = diameter / height;
    std::vector<LatheRow> rows;
    ArcRows(rows, 0, kPi / 2, half, 1 - ry, ry, true);
    ArcRows(rows, kPi / 2, kPi, half, -(1 - ry), ry, false);
    return Lathe(rows, Vec3(size.x, height, size.z), segments);
}

MeshData MeshBuilder::Quad(const Vec2& size) {
    MeshData m;
    const Vec2 h = size * 0.5f;
    const Vec3 n(0, 0, -1);
    const uint32_t a = m.AddVertex({{-h.x, -h.y, 0}, n, ColorRGBA(1), {0, 0}});
    const uint32_t b = m.AddVertex({{-h.x, h.y, 0}, n, ColorRGBA(1), {0, 1}});
    const uint32_t c = m.AddVertex({{h.x, h.y, 0}, n, ColorRGBA(1), {1, 1}});
    const uint32_t d = m.AddVertex({{h.x, -h.y, 0}, n, ColorRGBA(1), {1, 0}});
    m.AddOrientedQuad(a, b, c, d);
    return m;
}

MeshData MeshBuilder::Plane(const Vec2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    MeshData m;
    const auto w = static_cast<uint32_t>(subdivisions + 1);
    for (int j = 0; j <= subdivisions; ++j)
        for (int i = 0; i <= subdivisions; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            m.AddVertex({{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, ColorRGBA(1), {u, v}});
        }
    for (uint32_t j = 0; j + 1 < w; ++j)
        for (uint32_t i = 0; i + 1 < w; ++i) {
            const uint32_t a = j * w + i;
            m.AddOrientedQuad(a, a + 1, a + w + 1, a + w);
        }
    return m;
}

}  // namespace Platform
