/*
 * Turns the path on a node into a road mesh in that node's own space. Start runs one rebuild,
 * which finds the path and the renderer, samples the path into frames, has the builder sweep the
 * profile along them and gives the renderer the result. No samples are kept between rebuilds, so
 * each one reads the path and the fields afresh.
 */
#include "platform/render/RoadMesh.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/math/SplinePath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RoadMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {
// A longer road than this many samples is surely a typo in segmentLength.
constexpr int kMaxSamples = 100000;
}  // namespace

void RoadMesh::Reflect(FieldVisitor& v) {
    v("width", width);
    v("thickness", thickness);
    v("segmentLength", segmentLength);
    v("material", material);
}

void RoadMesh::Start() {
    Rebuild();
}

bool RoadMesh::Rebuild() {
    SceneNode& node = Node();
    const SplinePath* path = node.GetComponent<SplinePath>();
    auto* renderer = node.GetComponent<MeshRenderer>();
    if (!path || !renderer) {
        ErrorOn(*this, std::string("needs a ") + (path ? "MeshRenderer" : "SplinePath") +
                           " on the same node; no road is built");
        return false;
    }
    float step = segmentLength;
    // Negated so that NaN is caught along with zero and negative values.
    if (!(step > 0.0f)) {
        ErrorOn(*this, "segmentLength must be above 0 (is " + std::to_string(segmentLength) +
                           "); sampling every unit");
        step = 1.0f;
    }
    const float length = path->CalculateLength();
    // Rounding up keeps segments no longer than the step until the cap is hit: length 10.2 at step
    // 1 gives 11. The lower bound of 1 still yields two frames, the fewest the builder accepts.
    const int segments = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMaxSamples);

    // The path answers in world space; the mesh is drawn with the node's transform.
    const Mat4 toLocal = glm::inverse(node.LocalToWorld());
    // The 3x3 part leaves out the translation, which must not shift directions.
    const glm::mat3 directions(toLocal);
    std::vector<RoadFrame> frames;
    frames.reserve(static_cast<size_t>(segments) + 1);
    SplineSample s;
    for (int i = 0; i <= segments; ++i) {
        path->Evaluate(static_cast<double>(i) / segments, s);
        RoadFrame f;
        f.position = Vec3(toLocal * Vec4(s.position, 1.0f));
        // Up (0,1,0) and forward (0,0,1) give right (1,0,0); swapping the operands would mirror
        // the road.
        f.right = directions * glm::cross(s.up, s.forward);
        f.up = directions * s.up;
        frames.push_back(f);
    }
    RoadProfile profile;
    profile.width = width;
    profile.thickness = thickness;
    renderer->SetMesh(std::make_shared<const Mesh>(RoadMeshBuilder::Build(frames, profile), "road"));
    if (material) renderer->SetSharedMaterial(material);
    return true;
}

}  // namespace Platform
