/*
 * Ties a node's mesh and material to the render system: enabling adds the renderer, disabling
 * removes it. World-space values are derived on demand into one cache, which the bounds and the
 * choice between near and far mesh both read. Drawing goes by a raw material pointer; the shared
 * pointer set beside it only keeps that object alive.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneNode.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <atomic>

namespace Platform {

uint64_t MeshRenderer::NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    v("mesh", mesh_);
    v("material", material_);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    material_ = material;
    holder_ = material ? material->weak_from_this().lock() : nullptr;
}

Material* MeshRenderer::material() {
    // The own copy counts only while it is still the one shown: after SetSharedMaterial with
    // another material, the next call copies that one.
    if (auto own = ownInstance_.lock(); own && own.get() == material_) return material_;
    std::shared_ptr<Material> instance =
        material_ ? material_->CreateInstance() : std::make_shared<Material>("toon", ColorRGBA(1));
    ownInstance_ = instance;
    material_ = instance.get();
    // Last, because letting go of the old holder may free the material just copied.
    holder_ = std::move(instance);
    return material_;
}

const MeshRenderer::DrawCache& MeshRenderer::Cache() const {
    const SceneNode& node = Node();
    const uint64_t version = node.TransformVersion();
    const Mesh* mesh = mesh_.get();
    const uint64_t meshVersion = mesh ? mesh->Version() : 0;
    if (cache_.transformVersion != version || cache_.mesh != mesh || cache_.meshVersion != meshVersion) {
        cache_.world = node.LocalToWorld();
        // The inverse transpose keeps normals perpendicular under uneven scale.
        cache_.normal = glm::transpose(glm::inverse(glm::mat3(cache_.world)));
        cache_.bounds =
            mesh ? mesh->bounds().Transformed(cache_.world) : Bounds{Vec3(cache_.world[3]), Vec3(0)};
        const float scale = std::max({glm::length(Vec3(cache_.world[0])), glm::length(Vec3(cache_.world[1])),
                                      glm::length(Vec3(cache_.world[2]))});
        // The longest axis scales the half-diagonal: extents (3, 4, 0) at scale 2 give 10.
        cache_.radius = mesh ? glm::length(mesh->bounds().extents) * scale : 0;
        cache_.transformVersion = version;
        cache_.mesh = mesh;
        cache_.meshVersion = meshVersion;
    }
    return cache_;
}

Bounds MeshRenderer::bounds() const {
    return Cache().bounds;
}

const Mesh* MeshRenderer::MeshSeenFrom(const Vec3& eye, float pixelsPerUnit) const {
    const Mesh* mesh = mesh_.get();
    if (!mesh || !mesh->FarVersion()) return mesh;
    const DrawCache& cache = Cache();
    const float distance = std::max(glm::distance(eye, cache.bounds.center), 1e-4f);
    // Radius 0.5 at distance 20 with 1000 pixels per unit is 50 pixels across; at a threshold of
    // 50 that keeps whichever mesh was drawn before.
    drewFar_ = mesh->DrawsFar(2.0f * cache.radius * pixelsPerUnit / distance, drewFar_);
    return drewFar_ ? mesh->FarVersion() : mesh;
}

void MeshRenderer::Awake() {
    // A copy made by Instantiate shares the original's material; it keeps an instance alive too.
    if (material_ && !holder_) holder_ = material_->weak_from_this().lock();
}

void MeshRenderer::OnEnable() {
    RenderSystem::Get().Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace Platform
