/*
 * Turns the text label on the same node into glyph quads for the renderer, with which it is
 * registered while enabled. GetWorldText compares the label with the values kept from the last
 * layout and calls Relayout when one differs. Position, scale and colours are read afresh on each
 * call, so moving or fading a text costs no layout.
 */
#include "platform/app/WorldText.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

namespace Platform {

WorldText::WorldText() {
    glyphs_.reserve(16);
    text_.reserve(32);
}

void WorldText::Reflect(FieldVisitor& v) {
    v("worldScale", worldScale);
}

void WorldText::OnEnable() {
    RenderSystem::Get().AddWorldText(this);
}

void WorldText::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->RemoveWorldText(this);
}

// Stores the compared values before building, so an unchanged label is not laid out again, even
// when it yields no glyphs.
void WorldText::Relayout(TextLabel& label, Font& font) {
    text_ = label.text;
    font_ = &font;
    fontSize_ = label.fontSize;
    lineSpacing_ = label.lineSpacing;
    alignment_ = static_cast<int>(label.alignment);
    TextLayoutSettings s;
    s.fontSize = std::max(label.fontSize, 0.0f);
    s.lineSpacing = label.lineSpacing;
    // Alignment counts row by row in a 3 by 3 grid: 5 gives horizontal 2, vertical 1.
    const int a = std::clamp(alignment_, 0, 8);
    s.horizontalAlign = a % 3;
    s.verticalAlign = a / 3;
    // No rectangle in the world to wrap in: lines break only where the text says so, and the
    // alignment places them round the node's position.
    s.wrap = false;
    layout_.Build(font, text_, s, Rect{});
    glyphs_.clear();
    for (const TextLayout::Quad& q : layout_.Quads()) glyphs_.push_back({q.lo, q.hi, q.uvLo, q.uvHi});
}

bool WorldText::GetWorldText(WorldTextRun& out) {
    TextLabel* label = GetComponent<TextLabel>();
    if (!label) {
        // Reported once per component, since the test would otherwise repeat on each call.
        if (!reported_) ErrorOn(*this, "needs a TextLabel on the same node; nothing is drawn");
        reported_ = true;
        return false;
    }
    if (!label->Enabled() || label->text.empty() || label->color.a <= 0) return false;
    Font* font = label->ResolvedFont();
    if (!font) return false;
    if (font != font_ || label->text != text_ || label->fontSize != fontSize_ ||
        label->lineSpacing != lineSpacing_ || static_cast<int>(label->alignment) != alignment_)
        Relayout(*label, *font);
    if (glyphs_.empty()) return false;

    const SceneNode& node = Node();
    out.anchor = node.Position();
    // The node's scale sizes the text too, as it would a mesh.
    const Vec3 scale = node.LossyScale();
    // The larger of the x and y scales is used, so glyphs keep their proportions; the floor keeps
    // a zero scale from making the factor zero.
    out.scale = worldScale * std::max({std::abs(scale.x), std::abs(scale.y), 1e-4f});
    out.color = label->color * label->Tint();
    out.outlineColor = label->outlineColor;
    // The outline fades along with the text.
    out.outlineColor.a *= out.color.a;
    const float fontScale = std::max(label->fontSize, 0.001f) / Font::kBaseSize;
    // The outline width is in label units; dividing by the font scale converts it to the font's
    // base size. At twice the base size, a width of 4 becomes 2 before the distance factor.
    out.outlineSpread =
        label->outlineWidth > 0 ? label->outlineWidth / fontScale * Font::kDistancePerPixel : 0.0f;
    out.atlas.pixels = font->AtlasPixels().data();
    out.atlas.width = font->AtlasWidth();
    out.atlas.height = font->AtlasHeight();
    out.atlas.version = font->AtlasVersion();
    out.atlas.key = font->Serial();
    out.glyphs = glyphs_;
    return true;
}

}  // namespace Platform
