/*
 * Describes a rectangle of a texture with its 9-slice border, in pixels counted from the lower
 * left. The constructors and Load all pass through FitRect, which brings the rectangle and border
 * within the texture's size, so the later queries can work from fitted values. The texture is
 * either borrowed or owned by the sprite, and texture_ points at it in both cases. UniformCenter
 * caches its answer until the texture's version changes.
 */
#include "platform/render/Sprite.h"

#include "platform/core/AssetCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Platform {

Sprite::Sprite(Texture* texture, Vec4 rect, Vec4 border) : texture_(texture), rect_(rect), border_(border) {
    FitRect();
}

// texture_ is declared before ownTexture_ and so is initialised first, taking the raw pointer
// before the move empties `texture`. Keep that order of members.
Sprite::Sprite(std::unique_ptr<Texture> texture, Vec4 border)
    : texture_(texture.get()), border_(border), ownTexture_(std::move(texture)) {
    FitRect();
}

void Sprite::Reflect(FieldVisitor& v) {
    v("texture", texture_);
    v("rect", rect_);
    v("border", border_);
    v("pivot", pivot_);
    v("pixelsPerUnit", pixelsPerUnit_);
}

// A rectangle of (0, 0, 64, 64) in a 128 by 128 texture gives (0, 0, 0.5, 0.5). Without a usable
// size the full range is returned, which avoids dividing by zero.
Vec4 Sprite::UvRect() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

// Scans the pixels once per texture version and answers from the cache after that. `color` is
// written only when the result is true.
bool Sprite::UniformCenter(std::array<uint8_t, 4>& color) const {
    if (!texture_) return false;
    if (centerVersion_ != texture_->Version()) {
        centerVersion_ = texture_->Version();
        centerUniform_ = false;
        const Image& image = texture_->GetImage();
        // The centre in pixels from the lower left, one pixel wider all round, inside the rect.
        const int x0 = std::max(static_cast<int>(rect_.x + border_.x) - 1, static_cast<int>(rect_.x));
        const int y0 = std::max(static_cast<int>(rect_.y + border_.y) - 1, static_cast<int>(rect_.y));
        // For a rectangle 64 wide at 0 with borders of 16, x0 is 15 and x1 is 49, so columns 15 to
        // 48 are compared: the centre's 16 to 47 and one more on each side.
        const int x1 = std::min(static_cast<int>(std::ceil(rect_.x + rect_.z - border_.z)) + 1,
                                static_cast<int>(rect_.x + rect_.z));
        const int y1 = std::min(static_cast<int>(std::ceil(rect_.y + rect_.w - border_.w)) + 1,
                                static_cast<int>(rect_.y + rect_.w));
        // An empty centre, or pixels that could not be had, leaves the answer at false for this
        // version.
        if (!image.Empty() && x0 < x1 && y0 < y1 && x1 <= image.width && y1 <= image.height) {
            // Images keep the top row first.
            const uint8_t* first = image.At(x0, image.height - 1 - y0);
            bool uniform = true;
            for (int y = y0; y < y1 && uniform; ++y)
                for (int x = x0; x < x1 && uniform; ++x)
                    uniform = std::equal(first, first + 4, image.At(x, image.height - 1 - y));
            // Copied out because `first` points into pixels that may be released below.
            if (uniform) std::copy(first, first + 4, centerColor_.begin());
            centerUniform_ = uniform;
        }
        // Pixels decoded only for this look are not kept once the GPU has them.
        texture_->ReleasePixels();
    }
    if (centerUniform_) color = centerColor_;
    return centerUniform_;
}

// Needs the texture's size, so it runs after the texture is set. The origin is clamped before the
// size, which depends on it: x 80 and width 40 in a texture 100 wide become x 80 and width 20.
void Sprite::FitRect() {
    if (!texture_) return;
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    if (rect_.z <= 0 || rect_.w <= 0) rect_ = {0, 0, w, h};
    // A rectangle past the picture's edge would sample its neighbours; keep it inside.
    rect_.x = std::clamp(rect_.x, 0.0f, w);
    rect_.y = std::clamp(rect_.y, 0.0f, h);
    rect_.z = std::clamp(rect_.z, 0.0f, w - rect_.x);
    rect_.w = std::clamp(rect_.w, 0.0f, h - rect_.y);
    border_ = glm::max(border_, Vec4(0));
    // Borders that overlap are split evenly: 16 and 16 on a width of 20 become 10 and 10.
    if (border_.x + border_.z > rect_.z) border_.x = border_.z = rect_.z * 0.5f;
    if (border_.y + border_.w > rect_.w) border_.y = border_.w = rect_.w * 0.5f;
    if (pixelsPerUnit_ <= 0) pixelsPerUnit_ = 100;
}

bool Sprite::Load(AssetLoadContext& context) {
    const std::string& bytes = context.Bytes();
    // The cast matters where char is signed, since 0x89 would then read as negative and never
    // match.
    if (bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0x89 &&
        bytes.compare(1, 3, "PNG") == 0) {
        // Loaded into a local first, so a failed load leaves the present picture in place.
        auto texture = std::make_unique<Texture>();
        if (!texture->Load(context)) return false;
        ownTexture_ = std::move(texture);
        texture_ = ownTexture_.get();
        // A zero size makes FitRect take the whole new picture.
        rect_ = Vec4(0);
        FitRect();
        return true;
    }
    // A PNG names no type of its own; loading it as a texture first lets the field find it.
    if (const Json* root = context.Root(); root && root->is_object() && root->contains("texture")) {
        const Json& t = (*root)["texture"];
        if (t.is_object() && t.contains("asset") && t["asset"].is_string())
            AssetCache::Load<Texture>(t["asset"].get<std::string>());
    }
    if (!Asset::Load(context)) return false;
    // Reported, yet the load still succeeds.
    if (!texture_) context.Error("the sprite names no texture; it draws plain white");
    FitRect();
    return true;
}

}  // namespace Platform
