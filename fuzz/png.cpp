// Seeds: assets/sprites/**/*.png assets/ui/**/*.png
// Picture decoding (sprites and textures are PNG files).
#include "FuzzAssets.h"
#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::AssetsRoot();
    std::string error;
    if (auto image =
            Platform::Image::Decode(std::string_view(reinterpret_cast<const char*>(data), size), &error))
        if (image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4) __builtin_trap();
    return 0;
}
