#pragma once
// A mesh the renderer can draw: vertices and triangles kept on the CPU, their bounds, and
// the slot of its GPU copy. Meshes are shared (std::shared_ptr<const Mesh>): every box of
// the same size is one mesh. A mesh may carry a simpler far version that is drawn instead
// where the mesh is only a few pixels across.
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

    // A simpler shape of the same look drawn in its place where the mesh is less than
    // `belowPixels` across on screen (the ball round its bounds, projected). Null, or a
    // threshold of 0 or less, draws the mesh itself at every size.
    void SetFarVersion(std::shared_ptr<const Mesh> far, float belowPixels);
    const Mesh* FarVersion() const { return farBelowPixels_ > 0 ? far_.get() : nullptr; }
    float FarBelowPixels() const { return farBelowPixels_; }
    // Whether a copy `pixelsAcross` on screen draws the far version, given whether it did the
    // frame before: below the threshold it switches to it, and back only once a tenth larger
    // than the threshold, so a copy whose size wavers at the threshold does not flicker.
    bool DrawsFar(float pixelsAcross, bool drewFar) const;
    static constexpr float kNearAgainAbove = 1.1f;  // of the threshold

private:
    std::string name_;
    MeshData data_;
    Bounds bounds_;
    uint64_t version_ = 1;
    mutable GpuSlot gpu_;
    std::shared_ptr<const Mesh> givenCaster_;
    mutable std::unique_ptr<Mesh> caster_;
    mutable uint64_t casterOf_ = 0;  // the version the coarse copy was made from
    std::shared_ptr<const Mesh> far_;
    float farBelowPixels_ = 0;
};

}  // namespace Platform
