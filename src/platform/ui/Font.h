#pragma once
// A TrueType font and its glyph atlas. Glyphs are drawn once, on first use, as signed
// distance fields at one base size, so text of any size stays sharp and gets its outline
// from the same pixels. The atlas is a single-channel picture that grows when it fills.
#include "platform/core/Asset.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

class Font : public Asset {
public:
    // The pixel height (ascent to descent) glyphs are drawn at in the atlas.
    static constexpr float kBaseSize = 48;
    // Pixels of distance field around each glyph: the widest outline at base size.
    static constexpr int kPadding = 8;
    // Distance-field value of a glyph's edge (0..255); each base pixel outside it is 16 less.
    static constexpr int kEdgeValue = 128;
    static constexpr float kDistancePerPixel = 16;

    struct Glyph {
        // Base-size pixels, y up from the baseline: the quad's lower left and upper right.
        Vec2 lo{0};
        Vec2 hi{0};
        // Atlas pixels (row 0 at the top): the quad's lower left and upper right texels.
        Vec2 uvLo{0};
        Vec2 uvHi{0};
        float advance = 0;     // base-size pixels
        bool visible = false;  // false for spaces and glyphs without outline
    };

    Font();
    ~Font() override;

    // The game's default fonts (assets/fonts/DejaVuSans*.ttf), loaded once.
    static Font* Default(bool bold = false);

    bool Load(AssetLoadContext& context) override;
    // Reads a TrueType file's bytes; false (with `error`) when they are not a font.
    bool LoadFromBytes(std::string bytes, std::string* error = nullptr);
    bool IsLoaded() const;

    // The glyph of a code point, drawn into the atlas on first use; a code point the font
    // lacks gives the font's missing-glyph box.
    const Glyph& GetGlyph(char32_t codePoint);
    // Draws up to `count` printable ASCII glyphs that are not in the atlas yet, so the first
    // screen that shows them does not wait; false once every one is there.
    bool WarmUpAscii(int count);
    // Extra advance between two code points at base size (kerning), usually negative.
    float Kerning(char32_t a, char32_t b) const;
    // Base-size metrics: ascent above and descent below the baseline (descent negative),
    // and the gap between lines.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }

    // The atlas: one byte a texel, rows from the top.
    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    // Bumped whenever glyphs are added or the atlas grows.
    uint64_t AtlasVersion() const { return atlasVersion_; }
    // A number no other font of this run has; the renderer keys its GPU copies by it.
    uint64_t Serial() const { return serial_; }

private:
    struct Face;
    bool Place(int w, int h, int& x, int& y);
    Glyph Rasterize(char32_t codePoint);

    std::unique_ptr<Face> face_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float ComputeKerning(char32_t a, char32_t b) const;

    Glyph ascii_[128];
    // Kerning of ASCII pairs, worked out on first use (NaN until then): looking pairs up in
    // the font's tables is slow, and labels are laid out again whenever their text changes.
    mutable std::vector<float> asciiKerning_;
    bool asciiReady_[128] = {};
    std::unordered_map<char32_t, Glyph> glyphs_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<uint8_t> atlas_;
    uint64_t atlasVersion_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullReported_ = false;
    uint64_t serial_ = 0;
};

}  // namespace Platform
