#pragma once
// Lays a text out in a rectangle: lines broken at spaces (or mid-word when a word is too
// long), aligned, and one quad per visible glyph. A label keeps the result until its text,
// size or rectangle changes.
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform {

class Font;

struct TextLayoutSettings {
    float fontSize = 48;
    float lineSpacing = 1;
    int horizontalAlign = 0;  // 0 left, 1 centre, 2 right
    int verticalAlign = 0;    // 0 upper, 1 middle, 2 lower
    bool wrap = true;         // break lines at the rectangle's width
    bool truncate = false;    // drop lines that do not fit the rectangle's height
};

class TextLayout {
public:
    struct Quad {
        Vec2 lo, hi;      // in the label's space
        Vec2 uvLo, uvHi;  // atlas texels
    };

    // With room for a short label's text, so that one that grows in play (a count passing 99)
    // lays out without allocating.
    TextLayout();

    void Build(Font& font, std::string_view utf8, const TextLayoutSettings& settings, const Rect& rect);

    const std::vector<Quad>& Quads() const { return quads_; }
    // The size the text takes: widest line, and lines from the top of the first to the
    // bottom of the last.
    Vec2 Size() const { return size_; }
    // Where a caret after the last character stands: its baseline x and the line's bottom
    // and top.
    Vec2 CaretBottom() const { return caretBottom_; }
    float CaretHeight() const { return caretHeight_; }

    // The size the text would take in a rectangle `width` wide (no width: one line each),
    // without making quads.
    Vec2 Measure(Font& font, std::string_view utf8, const TextLayoutSettings& settings, float width);

    // Decodes UTF-8; broken sequences become U+FFFD.
    static void Decode(std::string_view utf8, std::vector<char32_t>& out);

private:
    struct Line {
        size_t begin, end;  // code point range; `end` excludes trailing spaces
        size_t stop;        // end of the line's code points, spaces included
        float width;        // without trailing spaces
        float fullWidth;    // with them
    };
    void BreakLines(Font& font, float scale, float maxWidth);
    float Width(Font& font, float scale, size_t begin, size_t end) const;
    Vec2 BlockSize(Font& font, float scale, float lineSpacing, size_t lineCount) const;

    std::vector<char32_t> codePoints_;
    std::vector<Line> lines_;
    std::vector<Quad> quads_;
    Vec2 size_{0};
    Vec2 caretBottom_{0};
    float caretHeight_ = 0;
};

}  // namespace Platform
