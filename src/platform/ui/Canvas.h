#pragma once
// The root of a UI tree: a screen-space overlay drawn over the 3D scene.
//
// Canvas space is the screen in pixels with y up, so a node's world position is where it
// is on screen. The canvas node's own rectangle covers the screen in canvas units: the
// screen size divided by the scale factor, which fits the reference resolution by matching
// width and height in the proportion `matchWidthOrHeight` on a logarithmic scale (0.5: a
// screen twice as wide and the same height scales by the square root of two).
//
// The canvas node should be a top-level node: the canvas sets its position and scale.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiBehaviour.h"

#include "platform/core/Math.h"

namespace Platform {

class FieldVisitor;

class Canvas : public UiBehaviour {
public:
    Vec2 referenceResolution{1080, 1920};  // the layout's design size in canvas units; 1080 x 1920
    float matchWidthOrHeight = 0.5f;       // 0 fits the width, 1 the height; 0.5 both equally
    int sortingOrder = 0;                  // canvases draw in ascending order; 0

    UiRole Role() const override { return UiRole::Canvas; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // Fits the root rectangle to the current screen; the UI system calls it when the
    // screen changes and before each layout.
    void Refresh();
    // The canvas's own rectangle (covers the screen).
    UiRect* RootRect() const;

    // Viewport (0..1, lower left origin) to screen pixels and back.
    static Vec2 ViewportToScreenPoint(Vec2 viewport);
    static Vec2 ScreenToViewportPoint(Vec2 screen);
};
SR_DECLARE_COMPONENT(Canvas);

}  // namespace Platform
