#include "platform/render/Image.h"

#include "platform/core/FileSystem.h"

#include <algorithm>
#include <cstring>

#include <png.h>

// The PNG writer for screenshots is compiled here, once, and kept private to this file so
// that no other module's copy can clash with it. Reading goes through libpng, which is
// made to read damaged files (the pictures are outside data).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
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

namespace {
// Reads the header into `png`; false with the reason when it is not a PNG of a size we draw.
bool BeginRead(std::string_view bytes, png_image& png, std::string& why) {
    if (bytes.empty()) {
        why = "no image data";
        return false;
    }
    png = png_image{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        why = std::string("cannot decode image: ") + png.message;
        return false;
    }
    // The header's size is checked before anything is made room for: a damaged file can
    // claim a picture of gigabytes. No picture the game draws comes near the limit.
    constexpr uint32_t kMaxSide = 8192;
    constexpr uint64_t kMaxPixels = uint64_t{4096} * 4096;
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide ||
        uint64_t{png.width} * png.height > kMaxPixels) {
        png_image_free(&png);
        why = "image of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
              " pixels is too large";
        return false;
    }
    return true;
}
}  // namespace

bool Image::ReadSize(std::string_view bytes, int& width, int& height, std::string* error) {
    png_image png;
    std::string why;
    if (!BeginRead(bytes, png, why)) {
        if (error) *error = std::move(why);
        return false;
    }
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    png_image_free(&png);
    return true;
}

std::optional<Image> Image::Decode(std::string_view bytes, std::string* error) {
    png_image png;
    std::string why;
    if (!BeginRead(bytes, png, why)) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image img;
    img.width = static_cast<int>(png.width);
    img.height = static_cast<int>(png.height);
    img.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, img.pixels.data(), 0, nullptr)) {
        if (error) *error = std::string("cannot decode image: ") + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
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
