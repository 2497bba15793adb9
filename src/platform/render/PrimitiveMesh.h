#pragma once
// A mesh described in data, the way templates author their shapes:
//   "mesh": { "primitive": "box", "size": [3, 3, 0.1], "color": "#ffd0e0" }
//   "mesh": { "parts": [ { "primitive": "roundedBox", "size": [1, 0.3, 2], "radius": 0.1 },
//                        { "primitive": "sphere", "size": 0.5, "position": [0, 0.4, 0.6] } ] }
// A detailed shape may name simpler ones for the sun's shadow map to draw instead:
//   "mesh": { "primitive": "cylinder", "segments": 24,
//             "shadow": [ { "primitive": "cylinder", "segments": 8 } ] }
// and simpler ones drawn instead where the mesh is small on screen:
//             "far": [ { "primitive": "cylinder", "segments": 6 } ], "farBelowPixels": 24 }
// Identical descriptions share one mesh.
#include "platform/core/Reflection.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct PrimitiveMesh {
    // box, roundedBox, cylinder, cone, sphere, capsule, quad, plane; empty with only parts. Box by default.
    std::string primitive = "box";
    Vec3 size{1};                      // the shape's bounding box; 1 by default
    float radius = 0.15f;              // a rounded box's corner radius; 0.15 by default
    int segments = 0;                  // round shapes' steps round (a rounded box's per eighth of a turn
                                       // at each edge); 0 takes the shape's own default (for a rounded
                                       // box one step per 0.06 of radius, one to three)
    int rings = 0;                     // spheres' and capsules' steps pole to pole; 0 for the default
    int subdivisions = 1;              // a plane's squares per side; 1 by default
    bool flat = false;                 // faceted normals, one per triangle; smooth by default
    ColorRGBA color{1};                // vertex colour, multiplied with the material's; white by default
    Vec3 position{0};                  // where the shape sits in the mesh; the origin by default
    Vec3 rotation{0};                  // its Euler angles in degrees; none by default
    Vec3 scale{1};                     // its scale; 1 by default
    std::vector<PrimitiveMesh> parts;  // more shapes merged into the same mesh; none by default
    // Simpler shapes, placed like `parts`, that the sun's shadow map draws instead of the
    // mesh; none by default (the mesh casts its own shadow). Only the outermost
    // description's count: a part casts with the mesh it is merged into.
    std::vector<PrimitiveMesh> shadow;
    // Simpler shapes, placed like `parts`, drawn instead of the mesh where its bounds are
    // less than `farBelowPixels` across on screen; none by default. Only the outermost
    // description's count, and only with a threshold above 0 (reading one without it is
    // reported).
    std::vector<PrimitiveMesh> far;
    float farBelowPixels = 0;

    void Reflect(FieldVisitor& v);

    // The geometry, with unknown primitive names reported and drawn as boxes.
    MeshData BuildData() const;
    // The geometry of `shadow` under this description's placement; empty without it.
    MeshData BuildShadowData() const;
    // The geometry of `far` under this description's placement; empty without it.
    MeshData BuildFarData() const;
    // The shared mesh for this description, built on first use.
    std::shared_ptr<const Mesh> Get() const;
    // A text that is the same for equal descriptions.
    std::string Key() const;
};

}  // namespace Platform

// A renderer's mesh field reads a description and shares the built mesh.
template <>
struct Platform::FieldTraits<std::shared_ptr<const Platform::Mesh>> {
    static const char* Name() { return "mesh"; }
    static void Read(std::shared_ptr<const Mesh>& v, const Json& j, ReadContext& ctx);
    static void Write(const std::shared_ptr<const Mesh>&, Json& out, WriteContext&) { WriteNull(out); }
    static void Copy(std::shared_ptr<const Mesh>& d, const std::shared_ptr<const Mesh>& s, CopyContext&) {
        d = s;
    }
};
