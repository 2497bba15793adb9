/*
 * Supplies what graphics share when drawing: the final colour and a routine that writes one quad,
 * already transformed, into the canvas mesh.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/ui/UiMesh.h"

#include <cstring>

namespace Platform {

void Graphic::Reflect(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("material", material);
}

ColorRGBA Graphic::DrawColor(float alpha) const {
    ColorRGBA c = color * tint_;
    c.a *= alpha;
    return c;
}

UiVertex* EmitQuad(UiMesh& mesh, const Mat4& m, const Rect& rect, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi,
                   const uint8_t (&color)[4], uint8_t mode) {
    // UI transforms are 2D: rotation about the screen axis, scale and translation.
    const Vec2 ax(m[0]), ay(m[1]), t(m[3]);
    // An empty rectangle gets a factor of 0, so `local` becomes 0 instead of dividing by zero.
    const float iw = rect.width != 0 ? 1.0f / rect.width : 0.0f;
    const float ih = rect.height != 0 ? 1.0f / rect.height : 0.0f;
    UiVertex* q = mesh.AddQuad();
    const Vec2 pos[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    const Vec2 uv[4] = {{uvLo.x, uvLo.y}, {uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex& v = q[i];
        v.position = t + ax * pos[i].x + ay * pos[i].y;
        v.uv = uv[i];
        // Position as a fraction of the whole rectangle, not of this quad: with x -50 and width
        // 100, a corner at 0 gives 0.5.
        v.local = Vec2((pos[i].x - rect.x) * iw, (pos[i].y - rect.y) * ih);
        std::memcpy(v.color, color, 4);
        // Outline and spare parameters start at zero; a caller can fill them in through the
        // returned vertices.
        std::memset(v.outline, 0, 4);
        v.params[0] = mode;
        v.params[1] = v.params[2] = v.params[3] = 0;
    }
    return q;
}

}  // namespace Platform
