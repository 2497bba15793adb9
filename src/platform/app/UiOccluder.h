#pragma once
// Marks the inside of an opaque panel: while the panel shows fully (its image opaque, no
// fade group above it fading), the 3D scene is not drawn behind that part of the screen,
// which a software renderer would otherwise shade only to paint over. `inset` keeps the
// rounded corners and soft edges of the panel's sprite out of it.
//
// It lives with the app because it joins the UI toolkit's rectangles to the renderer, which
// know nothing of each other.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawHooks.h"

namespace Platform {

class UiOccluder : public Component, public ScreenOccluder {
public:
    float inset = 40;  // canvas units inside the rectangle's edges that are not fully opaque; 40

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    bool OccludedRect(Vec2& min, Vec2& max) override;
};
SR_DECLARE_COMPONENT(UiOccluder);

}  // namespace Platform
