/*
 * Keeps a table of GL objects, indexed by the slot number that each mesh or texture carries in its
 * GpuSlot. Use() and TextureName() take the same path: a slot that is zero or of another
 * generation gets an entry from Allocate(), and a version unlike the uploaded one sends the data
 * again. Slot numbers given up by their owners wait in a shared list until CollectReleased()
 * passes them to Free(), which offers the index for reuse.
 */
#include "platform/render/GlResources.h"

#include "platform/render/MipChain.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace Platform {
namespace {
// The flipped rows of a small picture are kept for the next; a large one's room goes back.
constexpr size_t kKeptScratchBytes = 256 * 256 * 4;

// Levels down to one texel, as GL counts them.
int LevelCount(int width, int height) {
    // The longer side decides: 256 x 64 halves eight times to reach 1, which with the full picture
    // makes 9 levels.
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}
}  // namespace

// The table starts with one entry that is never handed out, because slot 0 means "no GPU copy
// yet".
GlResources::GlResources() : entries_(1) {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t texel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // GL's default minifying filter reads mipmaps; with this single level the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (uint32_t i = 1; i < entries_.size(); ++i) Free(i);
    glDeleteTextures(1, &white_);
    // Every slot handed out so far belongs to this context: none may be used again.
    GpuSlot::NextGeneration();
}

// Makes no GL objects: the caller fills the entry. The uploaded version is set to 0, which stands
// for nothing uploaded yet. Growing the table moves its entries, so references into it must be
// taken after this call.
uint32_t GlResources::Allocate(GpuSlot& slot, Entry::Kind kind) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    entries_[index] = Entry{};
    entries_[index].kind = kind;
    slot.slot = index;
    slot.generation = GpuSlot::CurrentGeneration();
    slot.uploadedVersion = 0;
    ++live_;
    return index;
}

// Index 0, indices past the end and entries already free are ignored. Without the last check a
// second release would put the index on the free list twice, and two owners would end up sharing
// one entry.
void GlResources::Free(uint32_t index) {
    if (index == 0 || index >= entries_.size()) return;
    Entry& e = entries_[index];
    if (e.kind == Entry::Kind::Free) return;
    if (e.kind == Entry::Kind::Mesh) {
        glDeleteVertexArrays(1, &e.mesh.vao);
        glDeleteBuffers(1, &e.mesh.vbo);
        glDeleteBuffers(1, &e.mesh.ibo);
    } else {
        glDeleteTextures(1, &e.texture);
    }
    e = Entry{};
    free_.push_back(index);
    --live_;
}

void GlResources::CollectReleased() {
    auto& released = GpuSlot::Released();
    for (uint32_t slot : released) Free(slot);
    // An index left in the list would be freed again next time, when it may already belong to a
    // new owner.
    released.clear();
}

const GlResources::GpuMesh* GlResources::Use(const Mesh& mesh) {
    GpuSlot& slot = mesh.Gpu();
    // A slot of an older generation was handed out under a table that is gone; its index could
    // name somebody else's entry here.
    if (slot.slot == 0 || slot.generation != GpuSlot::CurrentGeneration()) {
        const uint32_t index = Allocate(slot, Entry::Kind::Mesh);
        GpuMesh& m = entries_[index].mesh;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        // The index buffer binding is stored in the vertex array, so it has to be made while that
        // is bound. The vertex buffer is captured by the attribute calls below instead.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        const GLsizei stride = sizeof(MeshVertex);
        // Locations 0 to 3 are the vertex's own; the renderer's per-copy placements start at 4
        // (kInstanceModel).
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glBindVertexArray(0);
    }
    GpuMesh& m = entries_[slot.slot].mesh;
    if (slot.uploadedVersion != mesh.Version()) {
        // Binding the vertex array brings its index buffer back, but not the vertex buffer, which
        // is bound separately.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        m.indexCount = static_cast<int>(mesh.Indices().size());
        slot.uploadedVersion = mesh.Version();
    }
    // An empty mesh keeps its entry and its recorded version, so it is not uploaded again until it
    // changes.
    return m.indexCount > 0 ? &m : nullptr;
}

// Expects the texture bound, with storage for the whole chain. An 8 x 2 picture goes up as 4 x 1,
// 2 x 1 and 1 x 1, levels 1 to 3, which with level 0 are the 4 that LevelCount() gives. Halve's
// sizes have to agree with GL's, rounded down and never below 1.
void GlResources::UploadSmallerLevels(int width, int height) {
    // Each level is made from the one before, in the two scratch buffers by turns: the
    // flipped picture is not needed once level 0 is up.
    std::vector<uint8_t>* from = &flipScratch_;
    std::vector<uint8_t>* to = &mipScratch_;
    for (int level = 1; width > 1 || height > 1; ++level) {
        int w = 0, h = 0;
        MipChain::Halve(from->data(), width, height, *to, w, h);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, to->data());
        std::swap(from, to);
        width = w;
        height = h;
    }
}

// An upload leaves the texture bound on the active unit, so callers cannot count on their earlier
// binding there.
unsigned GlResources::TextureName(const Texture* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    GpuSlot& slot = texture->Gpu();
    if (slot.slot == 0 || slot.generation != GpuSlot::CurrentGeneration()) {
        const uint32_t index = Allocate(slot, Entry::Kind::Texture);
        glGenTextures(1, &entries_[index].texture);
    }
    unsigned name = entries_[slot.slot].texture;
    if (slot.uploadedVersion != texture->Version()) {
        const Image& img = texture->GetImage();
        // The version is not recorded here, so the next call asks for the image again.
        if (img.Empty()) return white_;  // a file that could not be decoded, reported there
        // Storage is given once, every level together, so the driver never moves a picture
        // into a bigger allocation as its smaller copies come: new pixels get a new texture.
        if (slot.uploadedVersion != 0) {
            // Storage from glTexStorage2D cannot be resized or respecified. The name may therefore
            // change here, and one kept from an earlier call must not be used after the texture
            // changes.
            glDeleteTextures(1, &entries_[slot.slot].texture);
            glGenTextures(1, &entries_[slot.slot].texture);
            name = entries_[slot.slot].texture;
        }
        // Images keep the top row first; GL wants the bottom row first so (0, 0) is the lower left.
        const size_t row = static_cast<size_t>(img.width) * 4;
        flipScratch_.resize(img.pixels.size());
        // In a picture 4 rows high, row 0 lands in row 3 and row 3 in row 0.
        for (int y = 0; y < img.height; ++y)
            std::memcpy(&flipScratch_[static_cast<size_t>(img.height - 1 - y) * row],
                        &img.pixels[static_cast<size_t>(y) * row], row);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexStorage2D(GL_TEXTURE_2D, texture->mipmaps ? LevelCount(img.width, img.height) : 1, GL_RGBA8,
                       img.width, img.height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        flipScratch_.data());
        const bool linear = texture->filter == TextureFilter::Bilinear;
        const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        if (texture->mipmaps) {
            UploadSmallerLevels(img.width, img.height);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        }
        slot.uploadedVersion = texture->Version();
        // The GPU copy is the one the frames use; a file's pixels can be decoded again.
        texture->ReleasePixels();
        // Swapping with an empty vector gives the memory back, where clearing would keep the
        // capacity. A 512 x 512 picture takes 1048576 bytes, over the limit of 262144, so its
        // buffer goes.
        if (flipScratch_.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(flipScratch_);
        if (mipScratch_.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(mipScratch_);
    }
    return name;
}

}  // namespace Platform
