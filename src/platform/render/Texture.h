#pragma once
// A picture the renderer samples: read from a PNG under assets/ or made in code. Texture
// coordinates have (0, 0) at the lower left of the picture.
#include "platform/core/Asset.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/GpuSlot.h"
#include "platform/render/Image.h"

namespace Platform {

enum class TextureFilter : int32_t { Point, Bilinear };
enum class TextureWrap : int32_t { Clamp, Repeat };

class Texture : public Asset {
public:
    Texture() = default;
    explicit Texture(Image image) { SetImage(std::move(image)); }
    ~Texture() override;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& GetImage() const { return image_; }
    void SetImage(Image image);
    uint64_t Version() const { return version_; }

    TextureFilter filter = TextureFilter::Bilinear;  // how it looks scaled; smooth by default
    TextureWrap wrap = TextureWrap::Clamp;           // what lies outside 0..1; clamped by default
    bool mipmaps = true;                             // smaller copies for distant use; on by default

    // A PNG (or JPEG) file's bytes; a broken file is reported and loads nothing.
    bool Load(AssetLoadContext& context) override;

    GpuSlot& Gpu() const { return gpu_; }

private:
    Image image_;
    uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

}  // namespace Platform

SR_ENUM(Platform::TextureFilter, Point, Bilinear);
SR_ENUM(Platform::TextureWrap, Clamp, Repeat);
