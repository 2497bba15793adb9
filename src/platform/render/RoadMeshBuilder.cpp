/*
 * Sweeps a closed road section along a row of frames and returns coloured triangles. The profile
 * is first clamped to usable sizes and turned into eight section edges, then each pair of
 * neighbouring frames gets one quad per edge that has any length. Quads share no vertices, so
 * colours and normals stay sharp at curbs and stripe ends.
 */
#include "platform/render/RoadMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

enum class Band { Surface, Edge, Side };

struct SectionEdge {
    Vec2 from, to;
    Band band;
};

// Dividing a vector of almost no length would give NaN or noise, so such a vector takes the
// fallback.
Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

MeshData RoadMeshBuilder::Build(std::span<const RoadFrame> frames, const RoadProfile& p) {
    MeshData m;
    if (frames.size() < 2) return m;

    // The lower limit keeps the texture coordinates' division by 2 * hw away from zero.
    const float hw = std::max(p.width * 0.5f, 0.01f);
    // Curbs can at most meet in the middle. Width 6 and edgeWidth 0.4 leave the surface running
    // from -2.6 to 2.6.
    const float ew = std::clamp(p.edgeWidth, 0.0f, hw);
    const float eh = std::max(p.edgeHeight, 0.0f);
    const float t = std::max(p.thickness, 0.0f);
    // Clockwise round the section seen from behind, so each edge's outward normal is (-dy, dx).
    const SectionEdge section[] = {
        {{-hw, -t}, {-hw, eh}, Band::Side},
        {{-hw, eh}, {-hw + ew, eh}, Band::Edge},
        {{-hw + ew, eh}, {-hw + ew, 0}, Band::Edge},
        {{-hw + ew, 0}, {hw - ew, 0}, Band::Surface},
        {{hw - ew, 0}, {hw - ew, eh}, Band::Edge},
        {{hw - ew, eh}, {hw, eh}, Band::Edge},
        {{hw, eh}, {hw, -t}, Band::Side},
        {{hw, -t}, {-hw, -t}, Band::Side},
    };

    // Running length along the straight lines between frames, used for both the stripes and the v
    // coordinate.
    std::vector<float> distance(frames.size(), 0.0f);
    for (size_t i = 1; i < frames.size(); ++i)
        distance[i] = distance[i - 1] + glm::distance(frames[i].position, frames[i - 1].position);

    m.vertices.reserve((frames.size() - 1) * std::size(section) * 4);
    m.indices.reserve((frames.size() - 1) * std::size(section) * 6);
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        // The midpoint decides for the whole segment, so stripes change only at frames. With
        // stripeLength 3, the segment from 2 to 3 has midpoint 2.5 and is plain; 3 to 4 has 3.5
        // and is striped.
        const float mid = (distance[i] + distance[i + 1]) * 0.5f;
        const bool alternate =
            p.stripeLength > 0 && static_cast<int64_t>(std::floor(mid / p.stripeLength)) % 2 != 0;
        for (const SectionEdge& e : section) {
            // Zero sizes collapse some edges, such as the curb walls at edgeHeight 0, and those
            // have no direction to normalize.
            if (glm::distance(e.from, e.to) < 1e-6f) continue;
            ColorRGBA color = p.sideColor;
            if (e.band == Band::Surface) color = alternate ? p.surfaceStripeColor : p.surfaceColor;
            if (e.band == Band::Edge) color = alternate ? p.edgeStripeColor : p.edgeColor;
            const Vec2 d = glm::normalize(e.to - e.from);
            // The surface edge runs along (1, 0), so its normal is (0, 1), the frame's up.
            const Vec2 n2(-d.y, d.x);
            uint32_t quad[4];
            int k = 0;
            for (size_t f : {i, i + 1}) {
                const RoadFrame& fr = frames[f];
                const Vec3 right = SafeNormalize(fr.right, Axis::Right);
                const Vec3 up = SafeNormalize(fr.up, Axis::Up);
                for (const Vec2& c : {e.from, e.to}) {
                    MeshVertex v;
                    v.position = fr.position + right * c.x + up * c.y;
                    v.normal = SafeNormalize(right * n2.x + up * n2.y, up);
                    v.color = color;
                    v.uv = Vec2(c.x / (2 * hw) + 0.5f, distance[f] / (2 * hw));
                    quad[k++] = m.AddVertex(v);
                }
            }
            // quad: frame i (from, to), frame i+1 (from, to)
            m.AddOrientedQuad(quad[0], quad[1], quad[3], quad[2]);
        }
    }
    return m;
}

}  // namespace Platform
