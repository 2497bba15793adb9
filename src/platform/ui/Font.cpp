#include "platform/ui/Font.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Functions of their own to this file, so another area that uses the library sees no clash.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace Platform {

namespace {
uint64_t g_fontSerial = 0;
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
}  // namespace

struct Font::Face {
    std::string bytes;  // stb keeps pointers into these
    stbtt_fontinfo info{};
    float scale = 1;  // font units to base-size pixels
};

Font::Font() : serial_(++g_fontSerial) {}
Font::~Font() = default;

Font* Font::Default(bool bold) {
    return AssetCache::Load<Font>(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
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
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(face->bytes.data());
    // The library trusts the file's tables; refuse what cannot even hold a table directory.
    const int offset = face->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&face->info, data, offset)) {
        if (error) *error = "not a TrueType font";
        return false;
    }
    face->scale = stbtt_ScaleForPixelHeight(&face->info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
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

float Font::ComputeKerning(char32_t a, char32_t b) const {
    const int ga = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(a));
    const int gb = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(b));
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, ga, gb)) * face_->scale;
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
    stbtt_fontinfo& info = face_->info;
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * face_->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, face_->scale, index, kPadding, kEdgeValue,
                                           kDistancePerPixel, &w, &h, &xoff, &yoff);
    int x = 0, y = 0;
    if (sdf && w > 0 && h > 0 && Place(w, h, x, y)) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&atlas_[static_cast<size_t>(y + row) * atlasWidth_ + x],
                        sdf + static_cast<size_t>(row) * w, static_cast<size_t>(w));
        g.lo = Vec2(xoff, -(yoff + h));
        g.hi = Vec2(xoff + w, -yoff);
        g.uvLo = Vec2(x, y + h);
        g.uvHi = Vec2(x + w, y);
        g.visible = true;
        ++atlasVersion_;
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return g;
}

}  // namespace Platform
