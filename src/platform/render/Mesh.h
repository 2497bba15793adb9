#pragma once
// A mesh the renderer can draw: vertices and triangles kept on the CPU, their bounds, and
// the slot of its GPU copy. Meshes are shared (std::shared_ptr<const Mesh>): every box of
// the same size is one mesh.
#include "platform/render/GpuSlot.h"
#include "platform/render/MeshData.h"

#include <memory>
#include <string>

namespace Platform {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(MeshData data, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<MeshVertex>& Vertices() const { return data_.vertices; }
    const std::vector<uint32_t>& Indices() const { return data_.indices; }
    const MeshData& Data() const { return data_; }
    // In the mesh's own space.
    const Bounds& bounds() const { return bounds_; }

    // Replaces the geometry; the GPU copy follows on the next frame it is drawn.
    void SetData(MeshData data);
    // Changed by every change of the geometry; never the same for two meshes.
    uint64_t Version() const { return version_; }

    GpuSlot& Gpu() const { return gpu_; }

    // What the sun's shadow map draws in its place: the caster given below if there is one;
    // else for a detailed mesh a coarse copy of the same outline (to within a thirtieth of
    // its size), built on first use and again after a change; for any other mesh the mesh
    // itself.
    const Mesh& ShadowCaster() const;
    // A simpler shape of the same outline for the shadow map to draw, such as a plain disc for
    // a coin many copies of which spin. Null goes back to the rule above.
    void SetShadowCaster(std::shared_ptr<const Mesh> caster) { givenCaster_ = std::move(caster); }

private:
    std::string name_;
    MeshData data_;
    Bounds bounds_;
    uint64_t version_ = 1;
    mutable GpuSlot gpu_;
    std::shared_ptr<const Mesh> givenCaster_;
    mutable std::unique_ptr<Mesh> caster_;
    mutable uint64_t casterOf_ = 0;  // the version the coarse copy was made from
};

}  // namespace Platform
