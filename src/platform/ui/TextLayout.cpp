/*
 * Turns UTF-8 text into lines and positioned glyph quads. Build and Measure share the first steps:
 * Decode fills codePoints_, then BreakLines fills lines_ with ranges into it, and BlockSize adds
 * up their extent. Build goes on to drop lines that don't fit, align the rest, emit quads and
 * place the caret. Both overwrite the same buffers, so after Measure the lines no longer belong to
 * the quads of an earlier Build.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

#include <algorithm>

namespace Platform {

namespace {
constexpr size_t kShortText = 16;
}  // namespace

TextLayout::TextLayout() {
    codePoints_.reserve(kShortText);
    lines_.reserve(2);
    quads_.reserve(kShortText);
}

// The lead byte gives the sequence length and its first bits; each following byte adds six more.
// C3 A9 gives (3 << 6) | 0x29 = 0xE9, é. A bad or cut-off sequence yields U+FFFD for its first
// byte only and decoding resumes at the next byte, so a lone E2 82 gives two replacements.
void TextLayout::Decode(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

// Kerning counts only between pairs inside the range, which matches how BreakLines advances its
// pen from a line's start.
float TextLayout::Width(Font& font, float scale, size_t begin, size_t end) const {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        w += font.GetGlyph(codePoints_[i]).advance;
        if (i + 1 < end) w += font.Kerning(codePoints_[i], codePoints_[i + 1]);
    }
    return w * scale;
}

// Greedy wrapping; a maxWidth of 0 or less breaks at newlines only. With glyphs and spaces 10 wide
// and a limit of 45, "ab cde" overflows at d (40 + 10), breaks at the space and restarts with c at
// pen 10, giving "ab" and "cde".
void TextLayout::BreakLines(Font& font, float scale, float maxWidth) {
    lines_.clear();
    const size_t n = codePoints_.size();
    // `pen` runs over the current line; `visible` is where its last non-space ended.
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    float pen = 0, visible = 0, beforeSpace = 0;
    // Trailing spaces are cut from the drawn range, while fullWidth may still count them for the
    // caret.
    auto push = [&](size_t stop, float fullWidth, float width) {
        size_t end = stop;
        while (end > lineStart && codePoints_[end - 1] == U' ') --end;
        lines_.push_back(Line{lineStart, end, stop, width, fullWidth});
    };
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = codePoints_[i];
        if (c == U'\n') {
            push(i, pen, visible);
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            pen = visible = 0;
            continue;
        }
        float advance = font.GetGlyph(c).advance * scale;
        if (i > lineStart) advance += font.Kerning(codePoints_[i - 1], c) * scale;
        // Spaces never cause a break; they hang past the edge. The i > lineStart test gives every
        // wrapped line at least one character, even one wider than the limit.
        if (maxWidth > 0 && c != U' ' && i > lineStart && pen + advance > maxWidth) {
            if (lastSpace != SIZE_MAX) {
                // Break at the last space: what followed it starts the next line.
                push(lastSpace, beforeSpace, beforeSpace);
                lineStart = lastSpace + 1;
                pen = Width(font, scale, lineStart, i);
            } else {
                // A word with no space before it on the line is split right before the character
                // that doesn't fit.
                push(i, pen, visible);
                lineStart = i;
                pen = 0;
            }
            visible = pen;
            lastSpace = SIZE_MAX;
            // Worked out again because the character may now start a line, where no kerning
            // applies.
            advance = font.GetGlyph(c).advance * scale;
            if (i > lineStart) advance += font.Kerning(codePoints_[i - 1], c) * scale;
        }
        if (c == U' ') {
            // Only the first space of a run records the width, so a break after several spaces
            // still measures the line up to its last word.
            if (lastSpace == SIZE_MAX || codePoints_[i - 1] != U' ') beforeSpace = visible;
            lastSpace = i;
        }
        pen += advance;
        if (c != U' ') visible = pen;
    }
    // Runs for empty text too, so there is always at least one line, and text ending in a newline
    // gets an empty last one.
    push(n, pen, visible);
}

// The first line takes textHeight and each further one adds lineHeight: 40 and 50 with three lines
// give 140. The line gap and lineSpacing thus don't pad a single line.
Vec2 TextLayout::BlockSize(Font& font, float scale, float lineSpacing, size_t lineCount) const {
    float width = 0;
    for (size_t k = 0; k < lineCount; ++k) width = std::max(width, lines_[k].width);
    const float textHeight = (font.Ascent() - font.Descent()) * scale;
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale * lineSpacing;
    const float height = lineCount == 0 ? 0 : textHeight + static_cast<float>(lineCount - 1) * lineHeight;
    return Vec2(width, height);
}

Vec2 TextLayout::Measure(Font& font, std::string_view utf8, const TextLayoutSettings& s, float width) {
    const float scale = s.fontSize / Font::kBaseSize;
    Decode(utf8, codePoints_);
    BreakLines(font, scale, width);
    return BlockSize(font, scale, s.lineSpacing, lines_.size());
}

void TextLayout::Build(Font& font, std::string_view utf8, const TextLayoutSettings& s, const Rect& rect) {
    quads_.clear();
    const float scale = s.fontSize / Font::kBaseSize;
    Decode(utf8, codePoints_);
    BreakLines(font, scale, s.wrap ? rect.width : 0);

    const float textHeight = (font.Ascent() - font.Descent()) * scale;
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale * s.lineSpacing;
    size_t count = lines_.size();
    // Drops lines from the end until the block fits, possibly all of them. With heights of 40 and
    // 50, a rectangle 100 high keeps two lines (90). The 0.01 absorbs rounding when the text fits
    // exactly.
    if (s.truncate)
        while (count > 0 && textHeight + static_cast<float>(count - 1) * lineHeight > rect.height + 0.01f)
            --count;
    size_ = BlockSize(font, scale, s.lineSpacing, count);

    // The y axis points up: top is the upper edge of the block, and lines go down from it.
    float top = rect.yMax();
    if (s.verticalAlign == 1)
        top = rect.Center().y + size_.y * 0.5f;
    else if (s.verticalAlign == 2)
        top = rect.yMin() + size_.y;

    auto lineX = [&](float w) {
        if (s.horizontalAlign == 1) return rect.Center().x - w * 0.5f;
        if (s.horizontalAlign == 2) return rect.xMax() - w;
        return rect.xMin();
    };

    for (size_t k = 0; k < count; ++k) {
        const Line& line = lines_[k];
        const float baseline = top - font.Ascent() * scale - static_cast<float>(k) * lineHeight;
        float pen = lineX(line.width);
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = codePoints_[i];
            // The same kerning as in BreakLines, so the drawn line ends where it was measured.
            if (i > line.begin) pen += font.Kerning(codePoints_[i - 1], c) * scale;
            const Font::Glyph& g = font.GetGlyph(c);
            if (g.visible)
                quads_.push_back(Quad{Vec2(pen, baseline) + g.lo * scale, Vec2(pen, baseline) + g.hi * scale,
                                      g.uvLo, g.uvHi});
            pen += g.advance * scale;
        }
    }
    // The caret follows the last line, trailing spaces included.
    const size_t last = count == 0 ? 0 : count - 1;
    if (lines_.empty()) {
        caretBottom_ = Vec2(lineX(0), top - textHeight);
    } else {
        const Line& line = lines_[last];
        const float baseline = top - font.Ascent() * scale - static_cast<float>(last) * lineHeight;
        // Alignment uses the visible width and the caret offset the full one, so typing a trailing
        // space moves the caret but not the text. If truncation dropped every line, the first one
        // still places the caret.
        caretBottom_ = Vec2(lineX(line.width) + line.fullWidth, baseline + font.Descent() * scale);
    }
    caretHeight_ = textHeight;
}

}  // namespace Platform
