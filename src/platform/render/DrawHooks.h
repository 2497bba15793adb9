#pragma once
// What other engine areas hand to the renderer to draw: particle billboards (effects) and
// overlay passes drawn after the 3D scene (the UI canvas, the developer overlay).
#include "platform/core/Math.h"

#include <span>
#include <vector>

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

// A pass drawn over the 3D scene, in ascending order.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual int OverlayOrder() const { return 0; }
    // Called with the drawable size in pixels, GL state set for 2D (no depth test, blending on).
    virtual void DrawOverlay(int widthPixels, int heightPixels) = 0;
};

// The lists the renderer walks. Sources add themselves when enabled and remove themselves
// when disabled; the lists live for the process.
class DrawHooks {
public:
    static void AddBillboardSource(BillboardSource* source);
    static void RemoveBillboardSource(BillboardSource* source);
    static const std::vector<BillboardSource*>& BillboardSources();
    static void AddOverlay(OverlayPass* pass);
    static void RemoveOverlay(OverlayPass* pass);
    static const std::vector<OverlayPass*>& Overlays();
};

}  // namespace Platform
