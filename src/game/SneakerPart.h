#pragma once
// Gives the MeshRenderer on its node one part of the sneaker built in code (SneakerMesh),
// so a template names the part instead of spelling out its shape. The mesh is set when the
// node first wakes, before its first frame is drawn; templates themselves never wake and
// keep whatever mesh they author. A part that is not one of the sneaker's, or a node
// without a MeshRenderer, is reported and the renderer keeps its own mesh.
// After each frame's update, where something draws, the part looks at how large the main
// camera shows it and swaps to the detail that size needs (both are built when it wakes, so
// a swap costs nothing). Headless it keeps the full detail.
#include "game/SneakerMesh.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

#include <array>
#include <memory>

namespace Platform {
class MeshRenderer;
}

namespace RunnerTools::Scripts {

class SneakerPart : public Platform::Component {
public:
    SneakerMesh::Part part = SneakerMesh::Part::Upper;  // which part; the upper by default
    // How far the part is pushed out along its normals, in units: a skin drawn over the
    // same part (the colour that dissolves away). 0 by default.
    float inflate = 0;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

private:
    Platform::MeshRenderer* renderer_ = nullptr;
    std::array<std::shared_ptr<const Platform::Mesh>, 2> meshes_;  // by SneakerMesh::Detail
    SneakerMesh::Detail detail_ = SneakerMesh::Detail::Full;
};
SR_DECLARE_COMPONENT(SneakerPart);

}  // namespace RunnerTools::Scripts

SR_ENUM(RunnerTools::Scripts::SneakerMesh::Part, Sole, Upper, Laces, Trim);
