#include "platform/ui/UiRenderer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiSystem.h"

namespace Platform {
namespace {

// Read once the canvas is built: laying text out may add glyphs to the atlas.
GlyphAtlas AtlasOf(const Font* font) {
    GlyphAtlas atlas;
    if (!font) return atlas;
    atlas.pixels = font->AtlasPixels().data();
    atlas.width = font->AtlasWidth();
    atlas.height = font->AtlasHeight();
    atlas.version = font->AtlasVersion();
    atlas.key = font->Serial();
    return atlas;
}

}  // namespace

size_t UiRenderer::PrepareCanvases(Vec2i drawableSize) {
    lastQuads_ = 0;
    // Touches arrive in drawable pixels too, so the canvases follow the drawable size.
    const Vec2 size(drawableSize);
    if (system_.ScreenSize() != size) system_.SetScreenSize(size);
    return system_.Canvases().size();
}

CanvasQuads UiRenderer::BuildCanvas(size_t index) {
    const auto& canvases = system_.Canvases();
    if (index >= canvases.size()) return {};
    system_.BuildMesh(*canvases[index], mesh_);
    lastQuads_ += mesh_.QuadCount();
    batches_.clear();
    for (const UiBatch& b : mesh_.Batches()) {
        CanvasBatch& out = batches_.emplace_back();
        out.texture = b.texture;
        out.fonts[0] = AtlasOf(b.fonts[0]);
        out.fonts[1] = AtlasOf(b.fonts[1]);
        out.material = b.material;
        out.clipped = b.clipped;
        out.clipMin = Vec2(b.clip.xMin(), b.clip.yMin());
        out.clipMax = Vec2(b.clip.xMax(), b.clip.yMax());
        out.firstQuad = b.firstQuad;
        out.quadCount = b.quadCount;
    }
    return {mesh_.Vertices(), batches_};
}

}  // namespace Platform
