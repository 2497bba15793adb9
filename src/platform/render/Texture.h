#pragma once
// A picture the renderer samples: read from a PNG under assets/ or made in code. Texture
// coordinates have (0, 0) at the lower left of the picture.
//
// A texture read from a file keeps the file and only its size at first: the pixels are
// decoded when something needs them (the upload, a sprite looking at its centre) and let go
// again once the GPU holds them, so a picture costs its compressed bytes on the CPU. A new
// GL context decodes them once more. Pixels given in code (SetImage) stay, since there is
// nothing to read them from again. A file whose header is broken does not load; one whose
// body is broken is reported when it is first decoded and then draws as no texture.
#include "platform/core/Asset.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/GpuSlot.h"
#include "platform/render/Image.h"

#include <string>

namespace Platform {

enum class TextureFilter : int32_t { Point, Bilinear };
enum class TextureWrap : int32_t { Clamp, Repeat };

class Texture : public Asset {
public:
    Texture() = default;
    explicit Texture(Image image) { SetImage(std::move(image)); }
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, decoded from the file first if they are not in memory; empty for a texture
    // without any (or whose file cannot be decoded, which is reported once).
    const Image& GetImage() const;
    void SetImage(Image image);
    uint64_t Version() const { return version_; }
    // Lets the decoded pixels go if the file can give them again and the GPU holds this
    // version of them; pixels set in code always stay.
    void ReleasePixels() const;
    // Lets the GPU copy go if the file can give the pixels again (a picture not shown for a
    // while); the next draw decodes and uploads it anew. Pixels set in code keep theirs.
    void ReleaseGpuCopy() const;
    // Whether the pixels are in memory now (they are decoded on demand otherwise).
    bool HoldsPixels() const { return !image_.Empty(); }

    TextureFilter filter = TextureFilter::Bilinear;  // how it looks scaled; smooth by default
    TextureWrap wrap = TextureWrap::Clamp;           // what lies outside 0..1; clamped by default
    bool mipmaps = true;                             // smaller copies for distant use; on by default

    // A PNG file's bytes; a file that is not a PNG of a size we can draw is reported and
    // loads nothing.
    bool Load(AssetLoadContext& context) override;

    GpuSlot& Gpu() const { return gpu_; }

private:
    // Decoding changes what is held, not the picture, so it may happen through a const
    // texture; a file found broken then is dropped and the texture has no size from then on.
    mutable Image image_;
    mutable std::string encoded_;  // the PNG file the pixels come from; empty for pixels set in code
    mutable int width_ = 0;
    mutable int height_ = 0;
    std::string name_;  // how reports name it
    uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

}  // namespace Platform

SR_ENUM(Platform::TextureFilter, Point, Bilinear);
SR_ENUM(Platform::TextureWrap, Clamp, Repeat);
