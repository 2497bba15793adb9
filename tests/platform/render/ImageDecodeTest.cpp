#include "platform/core/AssetCache.h"
#include "platform/core/FileSystem.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// A PNG signature and header claiming a picture of `width` x `height` RGBA pixels, with
// the first bytes of image data; nothing after the header is really a picture.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    };
    be32(13);
    png += "IHDR";
    be32(width);
    be32(height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // checksum, which the decoder does not check
    be32(4);
    png += "IDAT";
    png += std::string("\x78\x9c\x03\x00", 4);
    be32(0);
    return png;
}

TEST(ImageDecodeTest, APictureClaimingGigabytesIsRefusedBeforeMemoryIsTaken) {
    const struct { uint32_t width, height; } cases[] = {{30000, 30000}, {1, 9000}, {9000, 1}, {5000, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string error;
        EXPECT_EQ(Image::Decode(PngHeader(c.width, c.height), &error), std::nullopt);
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
}

TEST(ImageDecodeTest, TheShippedPicturesStillDecode) {
    const auto bytes = FileSystem::ReadFile(AssetCache::FullPath("ui/ui_atlas.png"));
    ASSERT_TRUE(bytes.has_value());
    const auto image = Image::Decode(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(image->width, 0);
    EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height * 4);
}

}  // namespace
