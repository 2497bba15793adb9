#pragma once
// The one index buffer of quads (0 1 2, 0 2 3 for each four vertices) that everything drawn
// as quads shares: billboards, text in the scene and the canvases. It only grows. Needs its
// GL context current from the first Ensure() to destruction.
#include <cstddef>

namespace Platform {

class GlQuadIndices {
public:
    GlQuadIndices() = default;
    ~GlQuadIndices();
    GlQuadIndices(const GlQuadIndices&) = delete;
    GlQuadIndices& operator=(const GlQuadIndices&) = delete;

    // Makes the buffer hold at least `quads` quads. Leaves no vertex array bound: the element
    // buffer binding belongs to the vertex array bound, so callers bind theirs afterwards.
    void Ensure(size_t quads);
    unsigned Buffer() const { return buffer_; }

private:
    unsigned buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace Platform
