#pragma once
// A piece of a texture for the UI: its rectangle, the 9-slice border that stays unscaled when
// the image stretches, and its pivot. A PNG loaded as a sprite is a sprite of the whole
// picture; a JSON sprite names its texture and rectangle:
//   { "type": "Sprite", "texture": {"asset": "ui/atlas.png"}, "rect": [0, 0, 64, 64], "border": [16, 16, 16,
//   16] }
#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Platform {

class Sprite : public Asset {
public:
    Sprite() = default;
    // A sprite of `rect` (pixels from the lower left; zero size means the whole texture).
    Sprite(Texture* texture, Vec4 rect = Vec4(0), Vec4 border = Vec4(0));
    // A sprite that owns its picture.
    explicit Sprite(std::unique_ptr<Texture> texture, Vec4 border = Vec4(0));

    Texture* texture() const { return texture_; }
    // x, y, width, height in pixels from the texture's lower left.
    const Vec4& rect() const { return rect_; }
    // left, bottom, right, top in pixels.
    const Vec4& border() const { return border_; }
    const Vec2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 Size() const { return Vec2(rect_.z, rect_.w); }
    // u0, v0, u1, v1 of the rectangle in the texture.
    Vec4 UvRect() const;

    // The one colour (RGBA bytes) of the 9-slice centre, and of the ring of pixels around it
    // that filtering reaches, when they are all alike; false otherwise. Such a centre can be
    // drawn as plain colour, which a software rasteriser fills far faster than a texture.
    bool UniformCenter(std::array<uint8_t, 4>& color) const;

    void Reflect(FieldVisitor& v) override;
    bool Load(AssetLoadContext& context) override;

private:
    void FitRect();

    Texture* texture_ = nullptr;  // the picture it is cut from; none draws white
    Vec4 rect_{0};                // the part of the texture; zero size for all of it
    Vec4 border_{0};              // the 9-slice border; none by default
    Vec2 pivot_{0.5f, 0.5f};      // the point it turns about, as a fraction; the centre by default
    float pixelsPerUnit_ = 100;   // picture pixels per canvas unit at native size; 100 by default
    std::unique_ptr<Texture> ownTexture_;
    // What UniformCenter found, for the texture version it looked at (0: not looked yet).
    mutable uint64_t centerVersion_ = 0;
    mutable bool centerUniform_ = false;
    mutable std::array<uint8_t, 4> centerColor_{};
};

}  // namespace Platform
