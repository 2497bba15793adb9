#include "platform/render/Texture.h"

#include "platform/core/AssetCache.h"

namespace Platform {

Texture::~Texture() {
    gpu_.Release();
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

bool Texture::Load(AssetLoadContext& context) {
    std::string error;
    auto image = Image::Decode(context.Bytes(), &error);
    if (!image) {
        context.Error(error);
        return false;
    }
    SetImage(std::move(*image));
    return true;
}

}  // namespace Platform
