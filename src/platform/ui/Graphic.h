#pragma once
// Something the canvas draws and a finger can hit: the base of Image and TextLabel.
// One graphic per node.
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class FieldVisitor;
class Material;
class UiMesh;
struct CanvasVertex;
using UiVertex = CanvasVertex;

class Graphic : public UiBehaviour {
public:
    ColorRGBA color{1, 1, 1, 1};   // tint of the whole graphic, alpha included; white
    bool raycastTarget = true;     // takes touches, even when fully transparent; true
    Material* material = nullptr;  // optional UI material (the shine); none

    UiRole Role() const override { return UiRole::Graphic; }
    void Reflect(FieldVisitor& v) override;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // A multiplier a control puts on top of `color` (pressed, disabled); white when none.
    const ColorRGBA& Tint() const { return tint_; }
    void SetTint(const ColorRGBA& tint) { tint_ = tint; }

    // Appends the graphic's quads. `rect` is the node's rectangle in its own space and
    // `toWorld` its transform; `alpha` is what the fade groups above leave.
    virtual void PopulateMesh(UiMesh& mesh, const Mat4& toWorld, const Rect& rect, float alpha) = 0;
    // Whether a point of the node's own space hits the graphic.
    virtual bool HitTest(Vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

    // What the graphic asks of a layout, per axis (0 horizontal, 1 vertical); -1 when it
    // has no opinion.
    virtual float MinSize(int /*axis*/) const { return 0; }
    virtual float PreferredSize(int /*axis*/) const { return -1; }

protected:
    // The final colour: own colour, control tint, and the groups' alpha.
    ColorRGBA DrawColor(float alpha) const;

private:
    ColorRGBA tint_{1, 1, 1, 1};
};

// Writes one quad of a graphic: local corners lo/hi, texture coordinates uvLo/uvHi.
// Returns its four vertices.
UiVertex* EmitQuad(UiMesh& mesh, const Mat4& toWorld, const Rect& rect, Vec2 lo, Vec2 hi, Vec2 uvLo,
                   Vec2 uvHi, const uint8_t (&color)[4], uint8_t mode);

}  // namespace Platform
