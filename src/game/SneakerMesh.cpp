#include "game/SneakerMesh.h"

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshSimplifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace RunnerTools::Scripts {

using Platform::ColorRGBA;
using Platform::Mat4;
using Platform::MeshData;
using Platform::MeshVertex;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kUpperHalfLength = 0.93f;
constexpr float kSoleHalfLength = 0.98f;
constexpr float kUpperBottom = -0.1f;  // hidden inside the sole
constexpr float kUpperWidth = 0.93f;   // the upper's share of the sole's width
// The foot opening: an ellipse over the back half, sunk down to a floor.
constexpr float kOpenX = 0.25f;
constexpr float kOpenZ = -0.5f;
constexpr float kOpenRZ = 0.28f;
constexpr float kOpenFloor = 0.15f;
constexpr float kLiningShade = 0.5f;  // the inside of the opening, darker than the outside
constexpr float kOutsoleShade = 0.78f;

// How finely each part is cut. The half detail halves every count for a shoe seen at half the
// size or less, so that its steps are no larger on screen than the full ones seen close.
// A corner is a rounded box's steps per eighth of a turn.
struct Counts {
    int stations, topSteps, hiddenSteps;  // the upper's body
    int tongueCorner, laceCorner;
    int soleAround, treadCorner;  // the sole's outline (a multiple of 48, the tread blocks); 0: square blocks
    int capRows, capCols;         // the toe cap
    int collarAlong, collarAround, heelTabCorner, stripeRows, stripeCols;
};

Counts CountsFor(SneakerMesh::Detail detail) {
    if (detail == SneakerMesh::Detail::Half) return {32, 14, 2, 1, 0, 48, 0, 7, 14, 24, 6, 1, 14, 3};
    return {64, 28, 4, 2, 1, 96, 1, 14, 28, 48, 10, 2, 28, 5};
}

float Sq(float v) {
    return v * v;
}

float SignedPow(float v, float e) {
    return std::copysign(std::pow(std::abs(v), e), v);
}

float Smoothstep(float edge0, float edge1, float v) {
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Half the foot's width at z, wider at the ball and narrower at the waist.
float FootHalfWidth(float z) {
    return 0.4f + 0.05f * std::exp(-Sq((z - 0.35f) / 0.3f)) - 0.03f * std::exp(-Sq((z + 0.15f) / 0.25f));
}

// The upper's height along its middle: a high collar at the back, sloping down over the
// laces to a low toe.
float TopLine(float z) {
    static constexpr std::array<Vec2, 10> kKeys{{{-0.93f, 0.58f},
                                                 {-0.8f, 0.62f},
                                                 {-0.6f, 0.56f},
                                                 {-0.4f, 0.5f},
                                                 {-0.2f, 0.47f},
                                                 {0.0f, 0.42f},
                                                 {0.2f, 0.34f},
                                                 {0.5f, 0.24f},
                                                 {0.75f, 0.17f},
                                                 {0.93f, 0.12f}}};
    if (z <= kKeys.front().x) return kKeys.front().y;
    if (z >= kKeys.back().x) return kKeys.back().y;
    size_t i = 0;
    while (kKeys[i + 1].x < z) ++i;
    // Catmull-Rom through the keys, so the line has no kinks.
    const Vec2 p0 = kKeys[i == 0 ? 0 : i - 1], p1 = kKeys[i], p2 = kKeys[i + 1];
    const Vec2 p3 = kKeys[std::min(i + 2, kKeys.size() - 1)];
    const float t = (z - p1.x) / (p2.x - p1.x);
    const float m1 = (p2.y - p0.y) / (p2.x - p0.x) * (p2.x - p1.x);
    const float m2 = (p3.y - p1.y) / std::max(p3.x - p1.x, 1e-4f) * (p2.x - p1.x);
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p1.y + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2.y + (t3 - t2) * m2;
}

// How much of the upper's section is left at z: 1 in the middle, 0 at the tips. The heel
// ends bluntly, the toe rounds off.
float EndFactor(float z) {
    const float u = std::min(std::abs(z) / kUpperHalfLength, 1.0f);
    const float p = z > 0 ? 2.4f : 3.2f;
    return std::pow(std::max(0.0f, 1 - std::pow(u, p)), 1 / p);
}

// Towards each tip the section closes in on a point partway up: low at the toe, higher at
// the heel, which stands upright.
float TipHeight(float z) {
    return z > 0 ? kUpperBottom + 0.1f : kUpperBottom + 0.3f;
}
float TipClosing(float z, float e) {
    return z > 0 ? std::pow(e, 0.8f) : std::pow(e, 0.3f);
}

struct UpperPoint {
    Vec3 position;
    float opening = 0;  // 1 deep in the foot opening, 0 outside it
};

// The upper's surface: `theta` goes round the section (0 at the right side, pi/2 on top).
UpperPoint UpperAt(float z, float theta) {
    const float e = EndFactor(z);
    const float halfWidth = FootHalfWidth(z) * kUpperWidth * e;
    const float c = std::cos(theta), s = std::sin(theta);
    const float x = halfWidth * SignedPow(c, 1 / 1.4f);
    float y = s >= 0 ? kUpperBottom + (TopLine(z) - kUpperBottom) * std::pow(s, 1 / 1.2f)
                     : kUpperBottom + 0.03f * s;
    const float tip = TipHeight(z);
    y = tip + (y - tip) * TipClosing(z, e);
    const float q = Sq(x / kOpenX) + Sq((z - kOpenZ) / kOpenRZ);
    const float opening = s > 0 ? Smoothstep(1.0f, 0.7f, q) : 0.0f;
    y -= opening * (y - kOpenFloor);
    return {Vec3(x, y, z), opening};
}

// A surface sampled on a grid; rows, columns or both may close round.
struct SurfaceGrid {
    int rows = 0;
    int cols = 0;
    bool closedRows = false;
    bool closedCols = false;
    std::vector<Vec3> points;
    std::vector<Vec3> outward;  // a rough outside direction per point, for where the grid folds to a point
    std::vector<float> shades;  // vertex colour per point

    void Add(const Vec3& p, const Vec3& out, float shade = 1) {
        points.push_back(p);
        outward.push_back(out);
        shades.push_back(shade);
    }
    size_t Index(int r, int c) const {
        return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
    }
    const Vec3& At(int r, int c) const { return points[Index(r, c)]; }
};

int Neighbour(int i, int step, int count, bool closed) {
    if (closed) return (i + step + count) % count;
    return std::clamp(i + step, 0, count - 1);
}

// Smooth normals from the neighbouring points. The grid's own orientation decides which
// side is outside, taken once for the whole grid, so walls that face inwards (the foot
// opening) keep their true side.
void AppendGrid(MeshData& out, const SurfaceGrid& g, float offset = 0) {
    std::vector<Vec3> normals(g.points.size());
    float agreement = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
            const Vec3 dr = g.At(Neighbour(r, 1, g.rows, g.closedRows), c) -
                            g.At(Neighbour(r, -1, g.rows, g.closedRows), c);
            const Vec3 dc = g.At(r, Neighbour(c, 1, g.cols, g.closedCols)) -
                            g.At(r, Neighbour(c, -1, g.cols, g.closedCols));
            const Vec3 n = glm::cross(dr, dc);
            const size_t i = g.Index(r, c);
            normals[i] = n;
            agreement += glm::dot(n, g.outward[i]) >= 0 ? 1.0f : -1.0f;
        }
    const float side = agreement >= 0 ? 1.0f : -1.0f;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
            const size_t i = g.Index(r, c);
            const Vec3 n = normals[i];
            const Vec3 normal =
                glm::dot(n, n) > 1e-12f ? glm::normalize(n) * side : glm::normalize(g.outward[i]);
            MeshVertex v;
            v.position = g.points[i] + normal * offset;
            v.normal = normal;
            v.color = ColorRGBA(g.shades[i], g.shades[i], g.shades[i], 1);
            v.uv = Vec2(static_cast<float>(c) / static_cast<float>(std::max(g.cols - 1, 1)),
                        static_cast<float>(r) / static_cast<float>(std::max(g.rows - 1, 1)));
            out.AddVertex(v);
        }
    const int rowQuads = g.closedRows ? g.rows : g.rows - 1;
    const int colQuads = g.closedCols ? g.cols : g.cols - 1;
    const auto index = [&](int r, int c) {
        return base + static_cast<uint32_t>((r % g.rows) * g.cols + c % g.cols);
    };
    for (int r = 0; r < rowQuads; ++r)
        for (int c = 0; c < colQuads; ++c)
            out.AddOrientedQuad(index(r, c), index(r, c + 1), index(r + 1, c + 1), index(r + 1, c));
}

Vec3 UpperOutward(const Vec3& p) {
    return p - Vec3(0, kUpperBottom + 0.2f, p.z * 0.8f);
}

// A patch of the upper's surface lifted off it by `lift`: rows run from `zFrom(col)` to
// `zTo(col)`, columns across theta from `theta0` to `theta1`.
template <class ZFrom, class ZTo>
void AppendUpperPatch(MeshData& out, int rows, int cols, float theta0, float theta1, ZFrom zFrom, ZTo zTo,
                      float lift) {
    SurfaceGrid g;
    g.rows = rows;
    g.cols = cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float theta =
                theta0 + (theta1 - theta0) * static_cast<float>(c) / static_cast<float>(cols - 1);
            const float f = static_cast<float>(r) / static_cast<float>(rows - 1);
            const float z = zFrom(theta) + (zTo(theta) - zFrom(theta)) * f;
            const Vec3 p = UpperAt(z, theta).position;
            g.Add(p, UpperOutward(p));
        }
    AppendGrid(out, g, lift);
}

// The angles round the upper's section. Its lower half lies inside the sole, so it only
// closes the surface: a few steps there, and beside each side seam the same step as above,
// so the seams' normals (and the light on the visible band above the sole) stay as they are.
std::vector<float> UpperSectionAngles(const Counts& n) {
    const int kTopSteps = n.topSteps;        // 0 to pi, the part that shows
    const int kHiddenSteps = n.hiddenSteps;  // between the seams' neighbours under the sole
    const float step = kPi / static_cast<float>(kTopSteps);
    std::vector<float> angles;
    for (int c = 0; c <= kTopSteps; ++c) angles.push_back(step * static_cast<float>(c));
    const float from = kPi + step, to = 2 * kPi - step;
    for (int c = 0; c <= kHiddenSteps; ++c)
        angles.push_back(from + (to - from) * static_cast<float>(c) / static_cast<float>(kHiddenSteps));
    return angles;
}

void AppendUpperBody(MeshData& out, const Counts& n) {
    const int kStations = n.stations;
    const std::vector<float> angles = UpperSectionAngles(n);
    SurfaceGrid g;
    g.rows = kStations;
    g.cols = static_cast<int>(angles.size());
    g.closedCols = true;
    for (int r = 0; r < kStations; ++r) {
        // Stations crowd towards the tips, where the shape turns fastest.
        const float v = -1 + 2 * static_cast<float>(r) / static_cast<float>(kStations - 1);
        const float z = kUpperHalfLength * std::sin(v * kPi / 2);
        for (const float theta : angles) {
            const UpperPoint p = UpperAt(z, theta);
            g.Add(p.position, UpperOutward(p.position), 1 - (1 - kLiningShade) * p.opening);
        }
    }
    AppendGrid(out, g);
}

// The mesh without the triangles whose corners all face `direction` (within 60 degrees): a
// face buried in another part costs vertices and setup and never shows.
MeshData WithoutFacesTowards(const MeshData& mesh, const Vec3& direction) {
    MeshData out;
    std::vector<uint32_t> remap(mesh.vertices.size(), UINT32_MAX);
    const auto keep = [&](uint32_t i) {
        if (remap[i] == UINT32_MAX) remap[i] = out.AddVertex(mesh.vertices[i]);
        return remap[i];
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const auto buried = [&](uint32_t i) { return glm::dot(mesh.vertices[i].normal, direction) > 0.5f; };
        if (buried(a) && buried(b) && buried(c)) continue;
        const uint32_t ka = keep(a), kb = keep(b), kc = keep(c);
        out.AddTriangle(ka, kb, kc);
    }
    return out;
}

Mat4 Place(const Vec3& position, float pitch = 0, float yaw = 0) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m = glm::rotate(m, pitch * Platform::kDegToRad, Platform::Axis::Right);
    return glm::rotate(m, yaw * Platform::kDegToRad, Platform::Axis::Up);
}

// Pitch (degrees about x) that lays something along the upper's middle line at z.
float SlopePitch(float z) {
    const float dy = SneakerMesh::UpperHeight(0, z + 0.02f) - SneakerMesh::UpperHeight(0, z - 0.02f);
    return -std::atan2(dy, 0.04f) * Platform::kRadToDeg;
}

MeshData BuildUpper(const Counts& n) {
    MeshData out;
    AppendUpperBody(out, n);
    // The tongue rises from under the laces and leans back into the opening.
    out.Append(Platform::MeshBuilder::RoundedBox(Vec3(0.3f, 0.46f, 0.07f), 0.035f, n.tongueCorner),
               Place(Vec3(0, 0.45f, -0.17f), -28));
    return out;
}

// The sole's outline seen from below: a rounded foot shape a little wider than the upper.
Vec2 SoleOutline(float phi) {
    const float z = kSoleHalfLength * SignedPow(std::cos(phi), 1 / 1.6f);
    const float x = (FootHalfWidth(z) + 0.015f) * SignedPow(std::sin(phi), 1 / 1.6f);
    return {x, z};
}

MeshData BuildSole(const Counts& counts) {
    const int kAround = counts.soleAround;
    struct Ring {
        float y;
        float inset;
        float shade;
    };
    // Bottom to top: the darker outsole band, then the midsole with a rounded top edge.
    static constexpr std::array<Ring, 7> kRings{{{SneakerMesh::kSoleBottom, 0.035f, kOutsoleShade},
                                                 {-0.232f, 0.0f, kOutsoleShade},
                                                 {-0.17f, 0.0f, kOutsoleShade},
                                                 {-0.16f, 0.0f, 1},
                                                 {-0.09f, 0.0f, 1},
                                                 {-0.072f, 0.012f, 1},
                                                 {SneakerMesh::kSoleTop, 0.035f, 1}}};
    const auto around = static_cast<size_t>(kAround);
    std::vector<Vec2> outline(around), normal(around), tangent(around);
    for (int k = 0; k < kAround; ++k)
        outline[static_cast<size_t>(k)] =
            SoleOutline(2 * kPi * static_cast<float>(k) / static_cast<float>(kAround));
    for (int k = 0; k < kAround; ++k) {
        const Vec2 t = outline[static_cast<size_t>((k + 1) % kAround)] -
                       outline[static_cast<size_t>((k + kAround - 1) % kAround)];
        Vec2 n(t.y, -t.x);
        if (glm::dot(n, outline[static_cast<size_t>(k)]) < 0) n = -n;
        normal[static_cast<size_t>(k)] = glm::normalize(n);
        tangent[static_cast<size_t>(k)] = glm::normalize(t);
    }

    MeshData out;
    SurfaceGrid wall;
    wall.rows = static_cast<int>(kRings.size());
    wall.cols = kAround;
    wall.closedCols = true;
    for (const Ring& ring : kRings)
        for (int k = 0; k < kAround; ++k) {
            const Vec2 p = outline[static_cast<size_t>(k)] - normal[static_cast<size_t>(k)] * ring.inset;
            const Vec2 n = normal[static_cast<size_t>(k)];
            wall.Add(Vec3(p.x, ring.y, p.y), Vec3(n.x, 0, n.y), ring.shade);
        }
    AppendGrid(out, wall);

    // The flat bottom and top, as fans from the middle.
    for (const bool top : {false, true}) {
        const Ring& ring = top ? kRings.back() : kRings.front();
        const Vec3 up(0, top ? 1.0f : -1.0f, 0);
        MeshVertex centre;
        centre.position = Vec3(0, ring.y, 0);
        centre.normal = up;
        centre.color = ColorRGBA(ring.shade, ring.shade, ring.shade, 1);
        const uint32_t middle = out.AddVertex(centre);
        const auto first = static_cast<uint32_t>(out.vertices.size());
        for (int k = 0; k < kAround; ++k) {
            MeshVertex v = centre;
            const Vec2 p = outline[static_cast<size_t>(k)] - normal[static_cast<size_t>(k)] * ring.inset;
            v.position = Vec3(p.x, ring.y, p.y);
            out.AddVertex(v);
        }
        for (uint32_t k = 0; k < around; ++k)
            out.AddOrientedTriangle(middle, first + k, first + (k + 1) % around);
    }

    // Tread blocks round the outsole's edge, with a gap after each. A block's edges round
    // off in two steps: their radius is a pixel or two on screen. Its back half sinks into
    // the wall and its underside faces the road a centimetre above it (the shoe only ever
    // turns about its upright axis, under cameras above it), so both faces are left out.
    MeshData block = WithoutFacesTowards(
        WithoutFacesTowards(
            Platform::MeshBuilder::RoundedBox(Vec3(0.07f, 0.065f, 0.05f), 0.014f, counts.treadCorner),
            Vec3(0, 0, -1)),
        Vec3(0, -1, 0));
    block.SetColor(ColorRGBA(kOutsoleShade, kOutsoleShade, kOutsoleShade, 1));
    // A block at every 48th of the way round, whatever the outline's steps.
    for (int k = 0; k < kAround; k += kAround / 48) {
        const Vec2 p = outline[static_cast<size_t>(k)] + normal[static_cast<size_t>(k)] * 0.006f;
        const Vec2 t = tangent[static_cast<size_t>(k)];
        const float yaw = std::atan2(-t.y, t.x) * Platform::kRadToDeg;
        out.Append(block, Place(Vec3(p.x, -0.205f, p.y), 0, yaw));
    }

    // The rubber toe cap over the front of the upper, reaching further back low on the sides.
    AppendUpperPatch(
        out, counts.capRows, counts.capCols, -0.08f, kPi + 0.08f,
        [](float theta) { return 0.5f + 0.13f * std::sin(theta); }, [](float) { return kUpperHalfLength; },
        0.016f);
    return out;
}

MeshData BuildLaces(const Counts& n) {
    MeshData out;
    const MeshData bar = Platform::MeshBuilder::RoundedBox(Vec3(0.32f, 0.035f, 0.055f), 0.016f, n.laceCorner);
    for (const float z : {0.31f, 0.18f, 0.05f, -0.08f}) {
        const float y = SneakerMesh::UpperHeight(0, z) + 0.012f;
        for (const float yaw : {-20.0f, 20.0f}) out.Append(bar, Place(Vec3(0, y, z), SlopePitch(z), yaw));
    }
    // The bow's two loops on top of the last cross.
    const MeshData loop = Platform::MeshBuilder::Capsule(Vec3(0.06f, 0.16f, 0.035f), 8, 4);
    const float bowZ = -0.11f;
    const float bowY = SneakerMesh::UpperHeight(0, bowZ) + 0.035f;
    for (const float side : {-1.0f, 1.0f}) {
        Mat4 m = Place(Vec3(side * 0.07f, bowY, bowZ), SlopePitch(bowZ));
        m = glm::rotate(m, side * 70 * Platform::kDegToRad, Platform::Axis::Forward);
        out.Append(loop, m);
    }
    return out;
}

MeshData BuildTrim(const Counts& n) {
    MeshData out;
    // The padded collar: a tube round the rim of the opening.
    const int kAlong = n.collarAlong;
    const int kAround = n.collarAround;
    constexpr float kRadius = 0.05f;
    std::vector<Vec3> rim(static_cast<size_t>(kAlong));
    for (int i = 0; i < kAlong; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(kAlong);
        const float x = kOpenX * std::cos(a), z = kOpenZ + kOpenRZ * std::sin(a);
        rim[static_cast<size_t>(i)] = Vec3(x, SneakerMesh::UpperHeight(x, z) - 0.01f, z);
    }
    SurfaceGrid collar;
    collar.rows = kAlong;
    collar.cols = kAround;
    collar.closedRows = collar.closedCols = true;
    for (int i = 0; i < kAlong; ++i) {
        const Vec3 centre = rim[static_cast<size_t>(i)];
        const Vec3 along = glm::normalize(rim[static_cast<size_t>((i + 1) % kAlong)] -
                                          rim[static_cast<size_t>((i + kAlong - 1) % kAlong)]);
        const Vec3 across = glm::normalize(glm::cross(along, Platform::Axis::Up));
        const Vec3 up = glm::cross(across, along);
        for (int j = 0; j < kAround; ++j) {
            const float b = 2 * kPi * static_cast<float>(j) / static_cast<float>(kAround);
            const Vec3 offset = (std::cos(b) * across + std::sin(b) * up) * kRadius;
            collar.Add(centre + offset, offset);
        }
    }
    AppendGrid(out, collar);

    // The heel tab, standing up at the back of the collar.
    const float heelZ = -0.89f;
    out.Append(Platform::MeshBuilder::RoundedBox(Vec3(0.16f, 0.22f, 0.07f), 0.03f, n.heelTabCorner),
               Place(Vec3(0, SneakerMesh::UpperHeight(0, heelZ) + 0.02f, heelZ), -12));

    // A stripe along each side, rounded at both ends.
    constexpr float kFrom = -0.78f, kTo = 0.22f, kMiddleTheta = 0.5f, kHalfBand = 0.12f;
    for (const float centre : {kMiddleTheta, kPi - kMiddleTheta}) {
        SurfaceGrid stripe;
        stripe.rows = n.stripeRows;
        stripe.cols = n.stripeCols;
        for (int r = 0; r < stripe.rows; ++r) {
            const float f = static_cast<float>(r) / static_cast<float>(stripe.rows - 1);
            const float z = kFrom + (kTo - kFrom) * f;
            const float half =
                kHalfBand * std::pow(std::max(0.0f, 1 - std::pow(std::abs(2 * f - 1), 6.0f)), 1 / 6.0f);
            for (int c = 0; c < stripe.cols; ++c) {
                const float theta =
                    centre - half + 2 * half * static_cast<float>(c) / static_cast<float>(stripe.cols - 1);
                const Vec3 p = UpperAt(z, theta).position;
                stripe.Add(p, UpperOutward(p));
            }
        }
        AppendGrid(out, stripe, 0.012f);
    }
    return out;
}

}  // namespace

float SneakerMesh::UpperHeight(float x, float z) {
    const float e = EndFactor(z);
    const float halfWidth = FootHalfWidth(z) * kUpperWidth * e;
    if (std::abs(z) >= kUpperHalfLength || std::abs(x) >= halfWidth) return kSoleTop;
    // The inverse of the section's x: how far round the section x lies.
    const float c = std::pow(std::abs(x) / halfWidth, 1.4f);
    const float s = std::sqrt(std::max(0.0f, 1 - c * c));
    const float y = kUpperBottom + (TopLine(z) - kUpperBottom) * std::pow(s, 1 / 1.2f);
    const float tip = TipHeight(z);
    return std::max(kSoleTop, tip + (y - tip) * TipClosing(z, e));
}

MeshData SneakerMesh::Build(Part part, float inflate, Detail detail) {
    const Counts n = CountsFor(detail);
    MeshData data;
    switch (part) {
        case Part::Sole:
            data = BuildSole(n);
            break;
        case Part::Upper:
            data = BuildUpper(n);
            break;
        case Part::Laces:
            data = BuildLaces(n);
            break;
        case Part::Trim:
            data = BuildTrim(n);
            break;
    }
    if (inflate != 0)
        for (MeshVertex& v : data.vertices) v.position += v.normal * inflate;
    return data;
}

namespace {

// Both details cast one coarse copy of the full part: the shadow keeps its outline to within
// a few centimetres and does not change when the detail does.
std::shared_ptr<const Platform::Mesh> CasterOf(SneakerMesh::Part part, float inflate,
                                               const std::string& name) {
    constexpr int kCasterCells = 16;
    static std::map<std::pair<SneakerMesh::Part, float>, std::weak_ptr<const Platform::Mesh>> casters;
    const auto key = std::make_pair(part, inflate);
    if (auto it = casters.find(key); it != casters.end())
        if (auto caster = it->second.lock()) return caster;
    auto caster = std::make_shared<const Platform::Mesh>(
        Platform::MeshSimplifier::ClusterVertices(SneakerMesh::Build(part, inflate), kCasterCells),
        name + " caster");
    casters[key] = caster;
    return caster;
}

}  // namespace

std::shared_ptr<const Platform::Mesh> SneakerMesh::Get(Part part, float inflate, Detail detail) {
    static std::map<std::tuple<Part, float, Detail>, std::weak_ptr<const Platform::Mesh>> cache;
    const auto key = std::make_tuple(part, inflate, detail);
    if (auto it = cache.find(key); it != cache.end())
        if (auto mesh = it->second.lock()) return mesh;
    static constexpr std::array<const char*, 4> kNames{"sneakerSole", "sneakerUpper", "sneakerLaces",
                                                       "sneakerTrim"};
    const auto index = std::min(static_cast<size_t>(part), kNames.size() - 1);
    std::string name = kNames[index];
    if (detail == Detail::Half) name += " (half)";
    auto mesh = std::make_shared<Platform::Mesh>(Build(part, inflate, detail), name);
    mesh->SetShadowCaster(CasterOf(part, inflate, kNames[index]));
    cache[key] = mesh;
    return mesh;
}

SneakerMesh::Detail SneakerMesh::DetailFor(float pixelsPerUnit, Detail shown) {
    // Between the two the shown detail stays, so a shoe at the edge does not flicker.
    if (pixelsPerUnit < kHalfDetailBelow) return Detail::Half;
    if (pixelsPerUnit > kFullDetailAbove) return Detail::Full;
    return shown;
}

}  // namespace RunnerTools::Scripts
