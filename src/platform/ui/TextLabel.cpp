/*
 * Lays out a string in a font and emits one quad per visible glyph, with fill and outline packed
 * into the vertices. PopulateMesh and Layout both go through Refresh, which resolves the font and
 * rebuilds layout_ only when something in key_ differs. PreferredSize measures with its own layout
 * and keys, so asking for a size leaves the quads for drawing untouched.
 */
#include "platform/ui/TextLabel.h"

#include "platform/render/Material.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cstring>

namespace Platform {

void TextLabel::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v("text", text);
    v("font", font);
    v("fontStyle", fontStyle);
    v("fontSize", fontSize);
    v("lineSpacing", lineSpacing);
    v("alignment", alignment);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("outlineColor", outlineColor);
    v("outlineWidth", outlineWidth);
}

Font* TextLabel::ResolvedFont() {
    const int style = static_cast<int>(fontStyle);
    // Only a found font is kept. While none is loaded, resolved_ stays null and each call looks
    // again, so a font that loads later is picked up.
    if (resolved_ && resolvedFrom_ == font && resolvedStyle_ == style) return resolved_;
    resolvedFrom_ = font;
    resolvedStyle_ = style;
    resolved_ = font ? font : Font::Default(fontStyle == FontStyle::Bold);
    if (resolved_ && !resolved_->IsLoaded()) resolved_ = nullptr;
    return resolved_;
}

TextLayoutSettings TextLabel::Settings() const {
    TextLayoutSettings s;
    s.fontSize = std::max(fontSize, 0.0f);
    s.lineSpacing = lineSpacing;
    // The nine alignments form a grid read row by row: 5 gives column 5 % 3 = 2, right, and row 5
    // / 3 = 1, middle.
    const int a = std::clamp(static_cast<int>(alignment), 0, 8);
    s.horizontalAlign = a % 3;
    s.verticalAlign = a / 3;
    s.wrap = horizontalOverflow == HorizontalWrap::Wrap;
    s.truncate = verticalOverflow == VerticalWrap::Truncate;
    return s;
}

// Returns false without a loaded font and leaves the previous layout in place. A fresh key has a
// null font and so never matches. Anything new that affects the layout must be added to the
// comparison and to the copies below.
bool TextLabel::Refresh(const Rect& rect) {
    Font* f = ResolvedFont();
    if (!f) return false;
    const TextLayoutSettings s = Settings();
    const bool same = key_.font == f && key_.fontSize == s.fontSize && key_.lineSpacing == s.lineSpacing &&
                      key_.width == rect.width && key_.height == rect.height &&
                      key_.alignment == static_cast<int>(alignment) && key_.wrap == s.wrap &&
                      key_.truncate == s.truncate && key_.text == text;
    if (same) return true;
    key_.text = text;
    key_.font = f;
    key_.fontSize = s.fontSize;
    key_.lineSpacing = s.lineSpacing;
    key_.width = rect.width;
    key_.height = rect.height;
    key_.alignment = static_cast<int>(alignment);
    key_.wrap = s.wrap;
    key_.truncate = s.truncate;
    // The quads sit around the origin of a rectangle placed at its own x/y; keeping the
    // rectangle in the key keeps them valid as long as it does not change.
    layout_.Build(*f, text, s, rect);
    return true;
}

const TextLayout& TextLabel::Layout() {
    const UiRect* r = OwnRect();
    Refresh(r ? r->GetRect() : Rect{});
    return layout_;
}

Vec2 TextLabel::TextSize() {
    return Layout().Size();
}

// Axis 0 is the width without wrapping; axis 1 is the height, wrapped at the current rectangle's
// width when wrapping is on. A width of 0 means no wrapping. Each axis has its own key because
// their widths differ, and one shared key would be overwritten in turn.
float TextLabel::PreferredSize(int axis) const {
    auto* self = const_cast<TextLabel*>(this);
    Font* f = self->ResolvedFont();
    if (!f) return 0;
    const TextLayoutSettings s = Settings();
    float width = 0;
    if (axis == 1 && s.wrap) {
        const UiRect* r = OwnRect();
        width = r ? r->GetRect().width : 0;
    }
    Key& k = measureKey_[axis];
    if (!(k.font == f && k.fontSize == s.fontSize && k.lineSpacing == s.lineSpacing && k.width == width &&
          k.text == text)) {
        k.text = text;
        k.font = f;
        k.fontSize = s.fontSize;
        k.lineSpacing = s.lineSpacing;
        k.width = width;
        measured_[axis] = measure_.Measure(*f, text, s, width)[axis];
    }
    return measured_[axis];
}

void TextLabel::PopulateMesh(UiMesh& mesh, const Mat4& m, const Rect& rect, float alpha) {
    const ColorRGBA c = DrawColor(alpha);
    if (c.a <= 0.0f || text.empty()) return;
    if (!Refresh(rect) || layout_.Quads().empty()) return;
    uint8_t fill[4], outline[4];
    SetColor(fill, c);
    ColorRGBA oc = outlineColor;
    // The outline fades along with the text.
    oc.a *= c.a;
    SetColor(outline, oc);
    // Converts the outline from canvas units to the font's base size and then to distance steps.
    // At half of kBaseSize, a width of 2 becomes 4 base pixels. The lower bound on the size avoids
    // a division by zero, and the clamp keeps the spread below kEdgeValue.
    const float scale = std::max(fontSize, 0.001f) / Font::kBaseSize;
    const float reach = outlineWidth > 0 ? outlineWidth / scale * Font::kDistancePerPixel : 0.0f;
    const auto spread =
        static_cast<uint8_t>(std::clamp(reach, 0.0f, static_cast<float>(Font::kEdgeValue - 1)));
    // key_.font is the resolved font here, as Refresh has just succeeded; the font field itself
    // may be null.
    const auto mode = static_cast<uint8_t>(mesh.Prepare(nullptr, key_.font, material));
    for (const TextLayout::Quad& q : layout_.Quads()) {
        UiVertex* v = EmitQuad(mesh, m, rect, q.lo, q.hi, q.uvLo, q.uvHi, fill, mode);
        for (int i = 0; i < 4; ++i) {
            std::memcpy(v[i].outline, outline, 4);
            v[i].params[1] = spread;
        }
    }
}

}  // namespace Platform
