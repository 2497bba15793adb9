#pragma once
// A canvas (the UI) as the renderer draws it: quads in screen pixels in drawing order, cut
// into batches that share a texture, up to two fonts' atlases, a material and a clip. Plain
// data: the UI fills it each frame without any GL, and the canvas renderer uploads and
// draws it.
#include "platform/core/Math.h"
#include "platform/render/DrawHooks.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform {

class Texture;
class Material;

// How a vertex is coloured.
enum class CanvasVertexMode : uint8_t {
    Solid = 0,    // vertex colour only
    Texture = 1,  // the batch texture times the vertex colour
    Text0 = 2,    // distance-field text from the batch's first font
    Text1 = 3,    // ... from its second font
};

struct CanvasVertex {
    Vec2 position{0};  // screen pixels, lower left origin
    Vec2 uv{0};        // texture coordinates; atlas texels for text
    Vec2 local{0};     // 0..1 across the graphic: where a shine band is
    uint8_t color[4] = {255, 255, 255, 255};
    uint8_t outline[4] = {0, 0, 0, 0};  // text outline colour
    // mode, outline width (how far outside the glyph's edge, as a distance value 0..255),
    // and two spare bytes
    uint8_t params[4] = {0, 0, 0, 0};
};
static_assert(sizeof(CanvasVertex) == 36);

struct CanvasBatch {
    const Texture* texture = nullptr;  // null: white
    GlyphAtlas fonts[2];               // no pixels: that font is not used
    const Material* material = nullptr;
    bool clipped = false;
    Vec2 clipMin{0}, clipMax{0};  // screen pixels, when clipped
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// One canvas's quads; good until the source is asked for the next canvas.
struct CanvasQuads {
    std::span<const CanvasVertex> vertices;  // four a quad: lower left, upper left, upper right, lower right
    std::span<const CanvasBatch> batches;
};

// Something with canvases to draw over the scene (the UI). Drawn among the overlay passes by
// the same order.
class CanvasSource {
public:
    virtual ~CanvasSource() = default;
    virtual int OverlayOrder() const { return 0; }
    // Called once a frame with the drawable size; returns how many canvases there are.
    virtual size_t PrepareCanvases(Vec2i drawableSize) = 0;
    // The quads of canvas `index` (0 first, drawn first) for this frame.
    virtual CanvasQuads BuildCanvas(size_t index) = 0;
};

}  // namespace Platform
