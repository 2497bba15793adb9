/*
 * Lowers a mesh's detail in two passes: the first sorts vertices into grid cells and sums their
 * positions per cell, the second rewrites the triangles in terms of those cells. A cell is
 * numbered when its first vertex arrives, and that number indexes `sums`, `counts` and the output
 * vertices alike, while `merged` maps each old vertex index to it.
 */
#include "platform/render/MeshSimplifier.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Platform {

MeshData MeshSimplifier::ClusterVertices(const MeshData& mesh, int cellsAcross) {
    MeshData out;
    if (mesh.indices.size() < 3 || mesh.vertices.empty()) return out;
    const Bounds bounds = mesh.ComputeBounds();
    const Vec3 size = bounds.Size();
    const float longest = std::max({size.x, size.y, size.z});
    // When all points coincide there is no longest side; a cell of 1 keeps the division in `key`
    // from being by zero.
    const float cell = longest > 0 ? longest / static_cast<float>(std::max(cellsAcross, 1)) : 1.0f;
    const Vec3 origin = bounds.Min();
    // 21 bits per axis is two million cells: far more than any grid asked for.
    const auto key = [&](const Vec3& p) {
        const Vec3 at = glm::floor((p - origin) / cell);
        const auto axis = [](float v) { return static_cast<uint64_t>(std::clamp(v, 0.0f, 2097151.0f)); };
        // Each axis fills its own 21 bits, so different cells never share a key: cell (1, 2, 0)
        // gives 1 + 2 * 2097152 = 4194305.
        return axis(at.x) | axis(at.y) << 21 | axis(at.z) << 42;
    };
    std::unordered_map<uint64_t, uint32_t> cells;
    std::vector<uint32_t> merged(mesh.vertices.size());
    std::vector<Vec3> sums;
    std::vector<float> counts;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i].position;
        // `sums.size()` is the next free number; it is taken only if the cell is new, as
        // try_emplace leaves an existing entry alone.
        const auto [it, added] = cells.try_emplace(key(p), static_cast<uint32_t>(sums.size()));
        if (added) {
            sums.push_back(Vec3(0));
            counts.push_back(0);
        }
        merged[i] = it->second;
        sums[it->second] += p;
        counts[it->second] += 1;
    }
    out.vertices.resize(sums.size());
    for (size_t c = 0; c < sums.size(); ++c) out.vertices[c].position = sums[c] / counts[c];
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // `merged` has one entry per input vertex, so a triangle naming a vertex beyond them is
        // dropped before the lookup.
        if (a >= merged.size() || b >= merged.size() || c >= merged.size()) continue;
        const uint32_t ma = merged[a], mb = merged[b], mc = merged[c];
        // Two corners in one cell leave only a line or a point.
        if (ma == mb || mb == mc || ma == mc) continue;
        out.indices.insert(out.indices.end(), {ma, mb, mc});
    }
    // Vertices no triangle uses any more cost nothing to draw; they are left in place.
    return out;
}

}  // namespace Platform
