#pragma once
// Text on the canvas: a string in the node's rectangle, wrapped and aligned, in the
// bundled font or another, with an optional outline. The layout is kept until the text,
// the size or the rectangle changes; a frame without changes only moves its quads.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiAlignment.h"

#include <string>
#include <string_view>

namespace Platform {

class Font;

class TextLabel : public Graphic {
public:
    using Alignment = UiAlignment;
    enum class FontStyle : int32_t { Normal, Bold };
    enum class HorizontalWrap : int32_t { Wrap, Overflow };
    enum class VerticalWrap : int32_t { Truncate, Overflow };

    std::string text;                            // what it shows (UTF-8); empty
    Font* font = nullptr;                        // the font; none uses the bundled one of fontStyle
    FontStyle fontStyle = FontStyle::Normal;     // with no font: regular or bold; Normal
    float fontSize = 48;                         // line height in canvas units; 48
    float lineSpacing = 1;                       // multiplies the distance between lines; 1
    Alignment alignment = Alignment::UpperLeft;  // where the text sits in the rectangle; UpperLeft
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;  // wrap at the width or run past it; Wrap
    VerticalWrap verticalOverflow =
        VerticalWrap::Overflow;          // drop lines below the rectangle or not; Overflow
    ColorRGBA outlineColor{0, 0, 0, 1};  // the outline's colour; black
    float outlineWidth = 0;              // outline thickness in canvas units; 0 (none)

    void Reflect(FieldVisitor& v) override;

    const std::string& Text() const { return text; }
    void SetText(std::string_view value) {
        if (text != value) text.assign(value);
    }

    // The font used: `font`, or the bundled one for the style (null if none could load).
    Font* ResolvedFont();

    void PopulateMesh(UiMesh& mesh, const Mat4& toWorld, const Rect& rect, float alpha) override;
    float PreferredSize(int axis) const override;

    // The laid-out text for the current rectangle (quads in the node's space).
    const TextLayout& Layout();
    // The size the text takes in the current rectangle.
    Vec2 TextSize();

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0, width = -1, height = -1;
        int alignment = -1, wrap = -1, truncate = -1;
    };
    TextLayoutSettings Settings() const;
    bool Refresh(const Rect& rect);

    TextLayout layout_;
    Key key_;
    Font* resolved_ = nullptr;
    const Font* resolvedFrom_ = nullptr;
    int resolvedStyle_ = -1;
    // Preferred sizes, kept per text and width.
    mutable TextLayout measure_;
    mutable Key measureKey_[2];
    mutable float measured_[2] = {0, 0};
};
SR_DECLARE_COMPONENT(TextLabel);

}  // namespace Platform

SR_ENUM(Platform::TextLabel::FontStyle, Normal, Bold);
SR_ENUM(Platform::TextLabel::HorizontalWrap, Wrap, Overflow);
SR_ENUM(Platform::TextLabel::VerticalWrap, Truncate, Overflow);
