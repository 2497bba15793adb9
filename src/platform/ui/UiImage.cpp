/*
 * Turns a sprite and a colour into quads for the canvas mesh, and reports the sizes that layout
 * asks for. PopulateMesh has the mesh prepare a batch, then takes one of two paths: a sliced
 * sprite gives up to nine cells and returns, the rest gives at most one quad, fitted to the
 * sprite's shape and then cut to the fill amount. A sliced image without a sprite or texture takes
 * the second path.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <array>

namespace Platform {

void UiImage::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v("sprite", sprite);
    v("type", type);
    v("preserveAspect", preserveAspect);
    v("fillCenter", fillCenter);
    v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
}

Vec2 UiImage::SpriteSize() const {
    if (!sprite) return Vec2(0);
    // A sprite's pixels per unit against the canvas's 100 gives its native canvas size.
    return sprite->Size() * (100.0f / sprite->pixelsPerUnit());
}

void UiImage::SetNativeSize() {
    UiRect* rect = OwnRect();
    if (!rect || !sprite) return;
    // With both anchors on one point the parent's size adds nothing, so the size delta is the
    // whole size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(SpriteSize());
}

float UiImage::MinSize(int axis) const {
    if (!sprite || type != Type::Sliced) return 0;
    // The borders on both sides, in canvas units: left 10 and right 10 at 50 pixels per unit give
    // (10 + 10) * 2 = 40.
    const Vec4 b = sprite->border() * (100.0f / sprite->pixelsPerUnit());
    return axis == 0 ? b.x + b.z : b.y + b.w;
}

float UiImage::PreferredSize(int axis) const {
    if (!sprite) return 0;
    if (type == Type::Sliced) return MinSize(axis);
    return SpriteSize()[axis];
}

// NOLINTNEXTLINE(readability-function-size): one branch per image type, each a straight run of quads
void UiImage::PopulateMesh(UiMesh& mesh, const Mat4& m, const Rect& rect, float alpha) {
    const ColorRGBA c = DrawColor(alpha);
    if (c.a <= 0.0f || rect.Empty()) return;
    uint8_t fill[4];
    SetColor(fill, c);
    const Texture* texture = sprite ? sprite->texture() : nullptr;
    // Prepare comes before any quad because it may start a new batch, and quads join the last one.
    const auto mode = static_cast<uint8_t>(mesh.Prepare(texture, nullptr, material));
    const Vec4 uv = sprite ? sprite->UvRect() : Vec4(0, 0, 1, 1);

    if (type == Type::Sliced && sprite && sprite->texture()) {
        // Texels per canvas unit: at 200 pixels per unit and a multiplier of 1 this is 2, so a 20
        // texel border takes 10 units. The floor on the multiplier keeps a zero from dividing the
        // border by zero.
        const float ppu = sprite->pixelsPerUnit() / 100.0f * std::max(pixelsPerUnitMultiplier, 0.001f);
        Vec4 b = sprite->border() / ppu;  // canvas units: left, bottom, right, top
        // A rectangle smaller than its borders shrinks them alike instead of overlapping.
        if (b.x + b.z > rect.width && b.x + b.z > 0) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and
            // leave no middle column.
            const float k = rect.width / (b.x + b.z);
            b.x *= k;
            b.z *= k;
        }
        if (b.y + b.w > rect.height && b.y + b.w > 0) {
            const float k = rect.height / (b.y + b.w);
            b.y *= k;
            b.w *= k;
        }
        const float tw = static_cast<float>(sprite->texture()->width());
        const float th = static_cast<float>(sprite->texture()->height());
        // Texture cuts use the border in texels, not the scaled b, so a shrunken border still
        // shows its whole part of the sprite.
        const Vec4 pb = sprite->border();
        const float xs[4] = {rect.xMin(), rect.xMin() + b.x, rect.xMax() - b.z, rect.xMax()};
        const float ys[4] = {rect.yMin(), rect.yMin() + b.y, rect.yMax() - b.w, rect.yMax()};
        const float us[4] = {uv.x, uv.x + pb.x / tw, uv.z - pb.z / tw, uv.z};
        const float vs[4] = {uv.y, uv.y + pb.y / th, uv.w - pb.w / th, uv.w};
        // A centre of one colour goes first, as a plain quad of that colour: filled without a
        // texture (and without blending when it is opaque), and kept apart from the borders'
        // textured quads, which are drawn after it.
        std::array<uint8_t, 4> centre{};
        const bool plainCentre = fillCenter && sprite->UniformCenter(centre);
        if (plainCentre && xs[2] > xs[1] && ys[2] > ys[1]) {
            uint8_t plain[4];
            // Multiplies two bytes as fractions of 255, rounded to nearest: 255 leaves the other
            // value unchanged, and 128 with 128 gives 64.
            for (int k = 0; k < 4; ++k) plain[k] = static_cast<uint8_t>((fill[k] * centre[k] + 127) / 255);
            EmitQuad(mesh, m, rect, {xs[1], ys[1]}, {xs[2], ys[2]}, {us[1], vs[1]}, {us[2], vs[2]}, plain,
                     static_cast<uint8_t>(UiVertexMode::Solid));
        }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && (!fillCenter || plainCentre)) continue;
                // Skips cells without area, such as the column of a zero border or a middle that
                // the borders have used up.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                EmitQuad(mesh, m, rect, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                         {us[i + 1], vs[j + 1]}, fill, mode);
            }
        return;
    }

    Vec2 lo = rect.Min(), hi = rect.Max();
    if (preserveAspect && sprite) {
        const Vec2 s = SpriteSize();
        if (s.x > 0 && s.y > 0 && rect.height > 0) {
            const float spriteRatio = s.x / s.y;
            const float rectRatio = rect.width / rect.height;
            const UiRect* own = OwnRect();
            const Vec2 pivot = own ? own->Pivot() : Vec2(0.5f);
            // A rectangle wider than the sprite keeps its height and narrows, otherwise it keeps
            // its width. The pivot shares out the spare room: a square sprite in 200 by 100
            // becomes 100 wide, and a pivot of 0.5 moves its left edge in by 50.
            if (rectRatio > spriteRatio) {
                const float w = rect.height * spriteRatio;
                lo.x += (rect.width - w) * pivot.x;
                hi.x = lo.x + w;
            } else {
                const float h = rect.width / spriteRatio;
                lo.y += (rect.height - h) * pivot.y;
                hi.y = lo.y + h;
            }
        }
    }
    Vec2 uvLo(uv.x, uv.y), uvHi(uv.z, uv.w);
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        const int a = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Position and texture are cut by the same fraction, so the picture is cropped and not
        // squeezed: 0.25 of a 200 wide quad from origin 0 shows its left 50 units. The fraction is
        // of the fitted quad, since the aspect step has already run.
        if (fillOrigin == 0) {
            hi[a] = lo[a] + (hi[a] - lo[a]) * f;
            uvHi[a] = uvLo[a] + (uvHi[a] - uvLo[a]) * f;
        } else {
            lo[a] = hi[a] - (hi[a] - lo[a]) * f;
            uvLo[a] = uvHi[a] - (uvHi[a] - uvLo[a]) * f;
        }
    }
    EmitQuad(mesh, m, rect, lo, hi, uvLo, uvHi, fill, mode);
}

}  // namespace Platform
