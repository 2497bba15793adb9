#pragma once
// Draws a mesh with a material at its node. `sharedMaterial()` is the material it was given
// (often an asset that other renderers show too); `material()` gives this renderer its own
// copy on first use and draws with it from then on, so changing it changes nothing else.
// Where the mesh has a far version, `MeshSeenFrom` says which of the two a frame draws.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"

#include <memory>

namespace Platform {

class MeshRenderer : public Component {
public:
    void Reflect(FieldVisitor& v) override;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    Material* sharedMaterial() const { return material_; }
    // Draws with `material` itself, not a copy (a colour gate hands the shoe its material).
    void SetSharedMaterial(Material* material);
    // This renderer's own instance: made from the shared material on the first call (or a
    // plain white one if there is none), the same object on every later call.
    Material* material();

    // The mesh's bounds in world space; empty at the node's position without a mesh.
    Bounds bounds() const;

    // What to draw seen from `eye` through a camera that shows a length of one at a distance
    // of one `pixelsPerUnit` pixels across: the mesh's far version while the mesh is small
    // on screen (see Mesh::DrawsFar), else the mesh; null without a mesh. Remembers its
    // choice, which the next frame's needs.
    const Mesh* MeshSeenFrom(const Vec3& eye, float pixelsPerUnit) const;

    bool castShadows = true;     // darkens what lies behind it from the light; on by default
    bool receiveShadows = true;  // shows the shadows others cast on it; on by default

    // What the renderer needs each frame, recomputed only when the node moves or the mesh changes.
    struct DrawCache {
        Mat4 world{1.0f};
        glm::mat3 normal{1.0f};
        Bounds bounds;
        // The radius of a ball round `bounds.center` that holds the mesh however the node
        // turns, so a spinning copy keeps one size on screen.
        float radius = 0;
        uint64_t transformVersion = 0;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
    };
    const DrawCache& Cache() const;
    // Unique to this renderer in the process: tells it from one made later at the same address.
    uint64_t Serial() const { return serial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;  // the shape; none draws nothing
    Material* material_ = nullptr;      // what it draws with; none draws plain white
    // Keeps an instance alive while this renderer shows it, whoever made it.
    std::shared_ptr<Material> holder_;
    std::weak_ptr<Material> ownInstance_;
    mutable DrawCache cache_;
    mutable bool drewFar_ = false;
    const uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
};
SR_DECLARE_COMPONENT(MeshRenderer);

}  // namespace Platform
