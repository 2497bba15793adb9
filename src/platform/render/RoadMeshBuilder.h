#pragma once
// The road: a cross-section (raised coloured curbs either side of a flat surface, sides and
// a bottom) swept along frames sampled from the track's path. The path module samples; this
// only needs the frames, so it takes plain arrays.
#include "platform/render/MeshData.h"

#include <span>

namespace Platform {

// One sample of the path, in the space the mesh will live in.
struct RoadFrame {
    Vec3 position{0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
};

struct RoadProfile {
    float width = 6.0f;         // from the outer side of one curb to the other's
    float edgeWidth = 0.4f;     // each curb's width
    float edgeHeight = 0.12f;   // how far the curbs stand above the surface
    float thickness = 0.6f;     // how far the sides reach below the surface
    float stripeLength = 3.0f;  // length of each band of the surface and curbs; 0 for no bands
    ColorRGBA surfaceColor{0.98f, 0.84f, 0.66f, 1};
    ColorRGBA surfaceStripeColor{0.96f, 0.78f, 0.60f, 1};
    ColorRGBA edgeColor{1.0f, 0.45f, 0.55f, 1};
    ColorRGBA edgeStripeColor{1, 1, 1, 1};
    ColorRGBA sideColor{0.62f, 0.55f, 0.85f, 1};
};

class RoadMeshBuilder {
public:
    // Fewer than two frames give an empty mesh.
    static MeshData Build(std::span<const RoadFrame> frames, const RoadProfile& profile = {});
};

}  // namespace Platform
