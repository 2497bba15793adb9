#pragma once
// The UI's side of drawing: each frame it hands the renderer every canvas, in order, as
// plain quads and batches (laid out and built from the canvases' graphics just then), and
// makes the canvases follow the drawable size. It calls no GL; the render module draws
// what it hands over.
#include "platform/render/CanvasBatches.h"
#include "platform/ui/UiMesh.h"

#include <cstddef>
#include <vector>

namespace Platform {

class UiSystem;

class UiRenderer : public CanvasSource {
public:
    explicit UiRenderer(UiSystem& system) : system_(system) {}

    // Above the game's own overlays, below developer tools.
    int OverlayOrder() const override { return 100; }
    size_t PrepareCanvases(Vec2i drawableSize) override;
    CanvasQuads BuildCanvas(size_t index) override;

    // Quads of the last frame (all canvases).
    size_t LastQuads() const { return lastQuads_; }

private:
    UiSystem& system_;
    UiMesh mesh_;
    std::vector<CanvasBatch> batches_;
    size_t lastQuads_ = 0;
};

}  // namespace Platform
