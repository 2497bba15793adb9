#include "game/SneakerPart.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"

#include <string>

namespace RunnerTools::Scripts {

void SneakerPart::Reflect(Platform::FieldVisitor& v) {
    v("part", part);
    v("inflate", inflate);
}

void SneakerPart::Awake() {
    auto* renderer = Node().GetComponent<Platform::MeshRenderer>();
    if (!renderer) {
        Platform::ErrorOn(*this, "there is no MeshRenderer on this node; the part is not drawn");
        return;
    }
    const auto index = static_cast<int32_t>(part);
    if (index < 0 || index > static_cast<int32_t>(SneakerMesh::Part::Trim)) {
        Platform::ErrorOn(*this, "part " + std::to_string(index) +
                                     " is not a part of the sneaker; the renderer keeps its own mesh");
        return;
    }
    renderer->SetMesh(SneakerMesh::Get(part, inflate));
}

}  // namespace RunnerTools::Scripts
