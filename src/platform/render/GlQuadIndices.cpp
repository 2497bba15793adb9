/*
 * Fills one GL index buffer that lets a run of quads, four vertices each, be drawn as triangles,
 * rebuilding it at a larger size whenever a caller asks for more quads than it holds.
 */
#include "platform/render/GlQuadIndices.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform {

GlQuadIndices::~GlQuadIndices() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlQuadIndices::Ensure(size_t quads) {
    if (!buffer_) glGenBuffers(1, &buffer_);
    if (quads <= capacity_) return;
    // Room to spare, so a growing scene or canvas does not rebuild it frame after frame.
    const size_t capacity = std::max({quads, capacity_ * 2, size_t{256}});
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const auto b = static_cast<uint32_t>(q * 4);
        const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
    // Refills the same buffer name, so vertex arrays that already recorded it go on working after
    // it grows.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    capacity_ = capacity;
}

}  // namespace Platform
