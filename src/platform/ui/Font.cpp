#include "platform/ui/Font.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace Platform {

namespace {
uint64_t g_fontSerial = 0;
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
}  // namespace

// A font file is outside data: FreeType checks every table offset against the bytes it was
// given, and each face gets a library of its own so fonts share no state.
struct Font::Face {
    std::string bytes;  // FreeType reads from these for the face's whole life
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float scale = 1;  // font units to base-size pixels

    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    FT_UInt GlyphIndex(char32_t codePoint) const { return FT_Get_Char_Index(face, codePoint); }
};

Font::Font() : serial_(++g_fontSerial) {}
Font::~Font() = default;

Font* Font::Default(bool bold) {
    const char* regular = "fonts/DejaVuSans.ttf";
    const char* heavy = "fonts/DejaVuSans-Bold.ttf";
    // A damaged font file (already reported with its path) leaves the other bundled one.
    if (Font* f = AssetCache::Load<Font>(bold ? heavy : regular)) return f;
    return AssetCache::Load<Font>(bold ? regular : heavy);
}

bool Font::Load(AssetLoadContext& context) {
    std::string error;
    if (!LoadFromBytes(context.Bytes(), &error)) {
        context.Error(error);
        return false;
    }
    return true;
}

bool Font::IsLoaded() const {
    return face_ != nullptr;
}

bool Font::LoadFromBytes(std::string bytes, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    if (FT_Init_FreeType(&face->library) != 0) return fail("the font library could not start");
    // Distance fields spread as far as the padding, so a glyph's edge keeps kEdgeValue and
    // each pixel away from it changes the value by kDistancePerPixel.
    FT_UInt spread = kPadding;
    FT_Property_Set(face->library, "sdf", "spread", &spread);
    FT_Property_Set(face->library, "bsdf", "spread", &spread);
    const auto* data = reinterpret_cast<const FT_Byte*>(face->bytes.data());
    if (FT_New_Memory_Face(face->library, data, static_cast<FT_Long>(face->bytes.size()), 0, &face->face) !=
            0 ||
        !FT_IS_SCALABLE(face->face))
        return fail("not a TrueType font");
    // Sized like the font's own line: base size from ascent to descent of its horizontal header.
    int ascent = face->face->ascender, descent = face->face->descender;
    int gap = face->face->height - (ascent - descent);
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face->face, FT_SFNT_HHEA))) {
        ascent = hhea->Ascender;
        descent = hhea->Descender;
        gap = hhea->Line_Gap;
    }
    if (ascent - descent <= 0 || face->face->units_per_EM == 0)
        return fail("the font's line metrics are damaged");
    face->scale = kBaseSize / static_cast<float>(ascent - descent);
    const double ppem = static_cast<double>(face->scale) * face->face->units_per_EM;
    if (!(ppem > 0 && ppem < 1e5) ||
        FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72) != 0)
        return fail("the font cannot be sized");
    ascent_ = static_cast<float>(ascent) * face->scale;
    descent_ = static_cast<float>(descent) * face->scale;
    lineGap_ = static_cast<float>(gap) * face->scale;
    face_ = std::move(face);

    atlasWidth_ = kAtlasWidth;
    atlasHeight_ = kAtlasStartHeight;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    glyphs_.clear();
    std::fill(std::begin(asciiReady_), std::end(asciiReady_), false);
    asciiKerning_.assign(128 * 128, std::numeric_limits<float>::quiet_NaN());
    ++atlasVersion_;
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t cp) {
    if (cp < 128) {
        if (!asciiReady_[cp]) {
            ascii_[cp] = Rasterize(cp);
            asciiReady_[cp] = true;
        }
        return ascii_[cp];
    }
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(cp, Rasterize(cp)).first->second;
}

bool Font::WarmUpAscii(int count) {
    for (char32_t cp = 32; cp < 127; ++cp) {
        if (asciiReady_[cp]) continue;
        if (count-- <= 0) return true;
        GetGlyph(cp);
    }
    return false;
}

float Font::ComputeKerning(char32_t a, char32_t b) const {
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face_->face, face_->GlyphIndex(a), face_->GlyphIndex(b), FT_KERNING_UNSCALED, &k) != 0)
        return 0;
    return static_cast<float>(k.x) * face_->scale;
}

float Font::Kerning(char32_t a, char32_t b) const {
    if (!face_) return 0;
    if (a >= 128 || b >= 128) return ComputeKerning(a, b);
    float& k = asciiKerning_[a * 128 + b];
    if (std::isnan(k)) k = ComputeKerning(a, b);
    return k;
}

bool Font::Place(int w, int h, int& x, int& y) {
    if (w + 1 > atlasWidth_) return false;
    if (shelfX_ + w + 1 > atlasWidth_) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + 1 > atlasHeight_) {
        if (atlasHeight_ >= kAtlasMaxHeight) {
            if (!fullReported_)
                Log::Error("font '" + AssetPath() + "': glyph atlas is full; new glyphs are not drawn");
            fullReported_ = true;
            return false;
        }
        // Rows are added below, so glyphs already placed keep their texels.
        atlasHeight_ *= 2;
        atlas_.resize(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

Font::Glyph Font::Rasterize(char32_t cp) {
    Glyph g;
    if (!face_) return g;
    FT_Face face = face_->face;
    const FT_UInt index = face_->GlyphIndex(cp);
    // Unhinted outlines: the distance field is scaled to every size, so hinting for the
    // base size would only bend the shapes.
    constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) == 0)
        g.advance = static_cast<float>(advance) * face_->scale;
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
        face->glyph->outline.n_points == 0)
        return g;
    // A damaged outline can claim any size; what cannot fit the atlas is not drawn at all,
    // rather than spending seconds on a distance field that would be thrown away.
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    constexpr FT_Pos kMaxGlyphPixels = 512 * 64;  // 26.6 fixed point
    // The field is made from the glyph's anti-aliased coverage rather than from its curves:
    // alike at the base size, and many times faster, which the first screen waits for.
    if (box.xMax - box.xMin > kMaxGlyphPixels || box.yMax - box.yMin > kMaxGlyphPixels ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
        return g;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer || w <= 0 || h <= 0 || bitmap.pitch < w)
        return g;
    const int xoff = face->glyph->bitmap_left, top = face->glyph->bitmap_top;
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) return g;
    for (int row = 0; row < h; ++row)
        std::memcpy(&atlas_[static_cast<size_t>(y + row) * atlasWidth_ + x],
                    bitmap.buffer + static_cast<size_t>(row) * bitmap.pitch, static_cast<size_t>(w));
    g.lo = Vec2(xoff, top - h);
    g.hi = Vec2(xoff + w, top);
    g.uvLo = Vec2(x, y + h);
    g.uvHi = Vec2(x + w, y);
    g.visible = true;
    ++atlasVersion_;
    return g;
}

}  // namespace Platform
