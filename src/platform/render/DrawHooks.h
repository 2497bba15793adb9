#pragma once
// What other engine areas hand to the renderer to draw: particle billboards (effects), text
// standing in the 3D scene, and overlay passes drawn after the 3D scene (the developer
// overlay), with the parts of the screen they cover for sure. Each one adds itself to its
// engine's RenderSystem while it is enabled and removes itself when it is disabled.
#include "platform/core/Math.h"

#include <cstdint>
#include <span>

namespace Platform {

class Material;

struct Billboard {
    Vec3 position{0};
    float size = 1;
    ColorRGBA color{1};
    float rotation = 0;  // degrees about the view axis
};

// Something that supplies camera-facing quads each frame (a particle system).
class BillboardSource {
public:
    virtual ~BillboardSource() = default;
    // May be null: plain coloured soft dots.
    virtual const Material* BillboardMaterial() const = 0;
    virtual std::span<const Billboard> Billboards() const = 0;
};

// One glyph of a text in the scene: a quad in the text's own units (y up, round its anchor)
// and the atlas texels it shows.
struct WorldGlyph {
    Vec2 lo{0}, hi{0};
    Vec2 uvLo{0}, uvHi{0};  // atlas texels, row 0 at the top
};

// A distance-field glyph atlas: one byte a texel (128 on a glyph's edge), rows from the top.
struct GlyphAtlas {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    uint64_t version = 0;  // changes whenever the pixels do
    uint64_t key = 0;      // the same atlas always has the same key, and no other has it
};

// What a text in the scene shows this frame. It faces the camera, stands at `anchor`, and
// is hidden by whatever stands in front of it.
struct WorldTextRun {
    Vec3 anchor{0};
    float scale = 0.01f;  // world units per unit of the glyphs' quads
    ColorRGBA color{1};
    ColorRGBA outlineColor{0, 0, 0, 1};
    float outlineSpread = 0;  // how far outside the glyphs' edge the outline reaches, in atlas units (0..127)
    GlyphAtlas atlas;
    std::span<const WorldGlyph> glyphs;
};

// Something that puts text into the scene (a label over the shoe).
class WorldTextSource {
public:
    virtual ~WorldTextSource() = default;
    // False when there is nothing to draw this frame.
    virtual bool GetWorldText(WorldTextRun& out) = 0;
};

// Something opaque that an overlay draws over part of the screen (the inside of a panel):
// the 3D scene is not drawn there at all, since nothing of it could be seen.
class ScreenOccluder {
public:
    virtual ~ScreenOccluder() = default;
    // The covered rectangle in pixels, lower left origin; false when it covers nothing now.
    virtual bool OccludedRect(Vec2& min, Vec2& max) = 0;
};

// A pass drawn over the 3D scene, in ascending order.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual int OverlayOrder() const { return 0; }
    // Called with the drawable size in pixels, GL state set for 2D (no depth test, blending on).
    virtual void DrawOverlay(int widthPixels, int heightPixels) = 0;
};

}  // namespace Platform
