#pragma once
// The quads of one canvas for one frame, in drawing order, cut into batches that share a
// texture, fonts, a material and a clip. Built on the CPU without any GL; the UI hands it
// to the renderer as canvas batches. The buffers keep their capacity from frame to frame.
#include "platform/core/Math.h"
#include "platform/render/CanvasBatches.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace Platform {

class Texture;
class Material;
class Font;

// The vertices are the renderer's canvas vertices, so they are handed over as they are.
using UiVertexMode = CanvasVertexMode;
using UiVertex = CanvasVertex;

struct UiBatch {
    const Texture* texture = nullptr;  // null: no textured quad in it yet
    const Font* fonts[2] = {nullptr, nullptr};
    const Material* material = nullptr;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

class UiMesh {
public:
    void Clear();
    // Sets the clip for the quads that follow (null: none).
    void SetClip(const Rect* clip);
    // Makes room for quads that need this state and returns the vertex mode that text of
    // `font` uses in the current batch; starts a new batch when the state does not fit.
    UiVertexMode Prepare(const Texture* texture, const Font* font, const Material* material);
    // Four vertices: lower left, upper left, upper right, lower right.
    UiVertex* AddQuad();

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    size_t QuadCount() const { return vertices_.size() / 4; }

private:
    UiBatch& StartBatch();

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    bool clipped_ = false;
    Rect clip_;
};

// A colour as four bytes (clamped to 0..1).
void SetColor(uint8_t (&out)[4], const ColorRGBA& c);

}  // namespace Platform
