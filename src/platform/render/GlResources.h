#pragma once
// The GPU copies of meshes and textures for one GL context: uploaded on first use and again
// when their data changes, freed when their owner goes or the context closes. The canvas
// renderer draws its sprites from it too. Only valid while the context is current.
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Platform {

class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    // Uploads on first use or after a change; null for a mesh with no triangles. The pointer
    // is good until the next call (the table may grow).
    const GpuMesh* Use(const Mesh& mesh);
    // The GL texture name, uploaded on first use or after a change; a white texel for null.
    unsigned TextureName(const Texture* texture);
    unsigned WhiteTexture() const { return white_; }

    // Frees the copies whose owners have gone (the renderer calls it every frame).
    void CollectReleased();
    size_t LiveCount() const { return live_; }

private:
    struct Entry {
        enum class Kind : uint8_t { Free, Mesh, Texture } kind = Kind::Free;
        GpuMesh mesh;
        unsigned texture = 0;
    };
    uint32_t Allocate(GpuSlot& slot, Entry::Kind kind);
    void Free(uint32_t slot);
    // Uploads the smaller copies of the bound texture from the picture in flipScratch_.
    void UploadSmallerLevels(int width, int height);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint8_t> flipScratch_;
    std::vector<uint8_t> mipScratch_;
    unsigned white_ = 0;
    size_t live_ = 0;
};

}  // namespace Platform
