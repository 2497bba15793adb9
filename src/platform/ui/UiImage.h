#pragma once
// A picture on the canvas: a sprite (or plain colour when none) drawn over the node's
// rectangle, whole, nine-sliced (the border stays its size while the middle stretches) or
// filled part way (a bar).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Graphic.h"

#include <cstdint>

namespace Platform {

class Sprite;

class UiImage : public Graphic {
public:
    enum class Type : int32_t { Simple, Sliced, Filled };
    enum class FillMethod : int32_t { Horizontal, Vertical };

    Sprite* sprite = nullptr;           // the picture; none draws the plain colour
    Type type = Type::Simple;           // how the sprite covers the rectangle; Simple
    bool preserveAspect = false;        // Simple/Filled: keep the sprite's shape, fitted in; false
    bool fillCenter = true;             // Sliced: draw the middle too; true
    float pixelsPerUnitMultiplier = 1;  // Sliced: border scale (2 halves the border); 1
    FillMethod fillMethod = FillMethod::Horizontal;  // Filled: along which axis; Horizontal
    int fillOrigin = 0;                              // Filled: 0 fills from left/bottom, 1 from right/top; 0
    float fillAmount = 1;                            // Filled: the part shown, 0..1; 1

    void Reflect(FieldVisitor& v) override;

    // Sizes the rectangle to the sprite's own size (fixed anchors).
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, const Mat4& toWorld, const Rect& rect, float alpha) override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;

private:
    Vec2 SpriteSize() const;
};
SR_DECLARE_COMPONENT(UiImage);

}  // namespace Platform

SR_ENUM(Platform::UiImage::Type, Simple, Sliced, Filled);
SR_ENUM(Platform::UiImage::FillMethod, Horizontal, Vertical);
