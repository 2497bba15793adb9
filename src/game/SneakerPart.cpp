/*
 * Fits the node's renderer with one shoe part and keeps its detail in step with the size on
 * screen. Awake fetches both details and stores the renderer only once its checks pass, so
 * LateUpdate does nothing after a failed wake. LateUpdate measures pixels per shoe unit and swaps
 * meshes through detail_, which both indexes meshes_ and remembers what is shown.
 */
#include "game/SneakerPart.h"

#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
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
    // Trim is taken as the last part, so one added after it in the enum would be refused here.
    if (index < 0 || index > static_cast<int32_t>(SneakerMesh::Part::Trim)) {
        Platform::ErrorOn(*this, "part " + std::to_string(index) +
                                     " is not a part of the sneaker; the renderer keeps its own mesh");
        return;
    }
    // The order must follow Detail, whose value is the index.
    meshes_ = {SneakerMesh::Get(part, inflate, SneakerMesh::Detail::Full),
               SneakerMesh::Get(part, inflate, SneakerMesh::Detail::Half)};
    renderer_ = renderer;
    renderer_->SetMesh(meshes_[static_cast<size_t>(detail_)]);
}

void SneakerPart::LateUpdate() {
    if (!renderer_) return;
    // Headless nothing is drawn, and the play loop is kept to what the game needs.
    const auto* render = Platform::Engine::Current().FindSystem<Platform::RenderSystem>();
    if (!render || !render->Backend()) return;
    const Platform::Camera* camera = render->MainCamera();
    if (!camera) return;
    const float depth = camera->WorldToViewportPoint(Node().Position()).z;
    if (depth <= camera->nearClipPlane) return;
    // At depth 5 with a 60 degree field of view this is about 5.77 units, so 1080 pixels give
    // about 187 per unit at scale 1.
    const float viewHeight = 2 * depth * std::tan(camera->fieldOfView * 0.5f * Platform::kDegToRad);
    const float pixelsPerUnit =
        static_cast<float>(camera->pixelHeight()) / viewHeight * std::max(Node().LossyScale().y, 1e-6f);
    const SneakerMesh::Detail wanted = SneakerMesh::DetailFor(pixelsPerUnit, detail_);
    if (wanted == detail_) return;
    detail_ = wanted;
    renderer_->SetMesh(meshes_[static_cast<size_t>(detail_)]);
}

}  // namespace RunnerTools::Scripts
