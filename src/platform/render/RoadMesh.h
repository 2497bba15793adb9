#pragma once
// A road along the node's path: at Start it sweeps the road's cross-section (surface,
// coloured curbs, sides) along the SplinePath on the same node and hands the mesh to the
// node's MeshRenderer. The mesh lives in the node's own space, so it stays on the path
// wherever the node goes afterwards; a path changed later needs Rebuild().
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Platform {

class Material;

class RoadMesh : public Component {
public:
    float width = 6.0f;            // from the outer side of one curb to the other's, world units; 6
    float thickness = 0.6f;        // how far the sides reach below the surface; 0.6
    float segmentLength = 1.0f;    // the path is sampled this often along its length, world units; 1
    Material* material = nullptr;  // given to the node's MeshRenderer; none keeps the renderer's own

    void Reflect(FieldVisitor& v) override;
    void Start() override;

    // Builds the mesh from the path now; false (with the reason in the error log) when the
    // node has no path or no renderer.
    bool Rebuild();
};
SR_DECLARE_COMPONENT(RoadMesh);

}  // namespace Platform
