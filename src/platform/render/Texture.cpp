/*
 * Holds a picture as decoded pixels, as encoded bytes, or both, and decodes only when pixels are
 * asked for. Loading reads just the size and keeps the bytes; a picture set directly has no bytes
 * behind it, so its pixels are not dropped.
 */
#include "platform/render/Texture.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"

namespace Platform {

Texture::~Texture() {
    gpu_.Release();
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    width_ = image_.Empty() ? 0 : image_.width;
    height_ = image_.Empty() ? 0 : image_.height;
    // Swapping with a temporary gives the memory back, which clear() need not do.
    std::string().swap(encoded_);
    ++version_;
}

const Image& Texture::GetImage() const {
    if (!image_.Empty() || encoded_.empty()) return image_;
    std::string error;
    if (auto decoded = Image::Decode(encoded_, &error);
        decoded && decoded->width == width_ && decoded->height == height_) {
        image_ = std::move(*decoded);
        return image_;
    }
    if (error.empty()) error = "the picture is not the size its header gave";
    Log::Error(name_ + ": " + error + "; it draws as no texture");
    // Reported once: without a file there is nothing to try again.
    std::string().swap(encoded_);
    width_ = height_ = 0;
    return image_;
}

// Pixels go only if they can be decoded again and the GPU copy is current. A reference from
// GetImage() then sees an empty image.
void Texture::ReleasePixels() const {
    if (encoded_.empty() || gpu_.slot == 0 || gpu_.generation != GpuSlot::CurrentGeneration() ||
        gpu_.uploadedVersion != version_)
        return;
    image_ = Image();
}

void Texture::ReleaseGpuCopy() const {
    if (!encoded_.empty()) gpu_.Release();
}

bool Texture::Load(AssetLoadContext& context) {
    std::string error;
    int w = 0, h = 0;
    // A bad header returns before any member is touched.
    if (!Image::ReadSize(context.Bytes(), w, h, &error)) {
        context.Error(error);
        return false;
    }
    image_ = Image();
    encoded_ = context.Bytes();
    name_ = context.FilePath();
    width_ = w;
    height_ = h;
    ++version_;
    return true;
}

}  // namespace Platform
