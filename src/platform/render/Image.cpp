#include "platform/render/Image.h"

#include "platform/core/FileSystem.h"

#include <algorithm>
#include <cstring>

// The image codecs are compiled here, once, and kept private to this file so that no other
// module's copy can clash with them.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Platform {

Image::Image(int w, int h, uint32_t rgba) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    const uint8_t c[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                          static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
}

void Image::FlipRows() {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
}

std::optional<Image> Image::Decode(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no image data";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The header's size is checked before anything is made room for: a damaged file can
    // claim a picture of gigabytes. No picture the game draws comes near the limit.
    constexpr int kMaxSide = 8192;
    constexpr int64_t kMaxPixels = int64_t{4096} * 4096;
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &w, &h, &channels) &&
        (w > kMaxSide || h > kMaxSide || int64_t{w} * h > kMaxPixels)) {
        if (error)
            *error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
        return std::nullopt;
    }
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = std::string("cannot decode image: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

std::optional<Image> Image::LoadFile(const std::string& path, std::string* error) {
    auto bytes = FileSystem::ReadFile(path);
    if (!bytes) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return Decode(*bytes, error);
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) return false;
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace Platform
