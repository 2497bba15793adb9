#include "platform/core/AssetCache.h"
#include "platform/core/FileSystem.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// The checksum a PNG chunk ends with, over its type and data.
uint32_t ChunkCrc(const std::string& typeAndData) {
    uint32_t crc = 0xffffffffu;
    for (const unsigned char byte : typeAndData) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// A PNG signature and a well-formed header claiming a picture of `width` x `height` RGBA
// pixels, with the first bytes of image data; nothing after the header is really a picture.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    };
    auto chunk = [&](const char* type, const std::string& data) {
        be32(png, static_cast<uint32_t>(data.size()));
        const std::string body = type + data;
        png += body;
        be32(png, ChunkCrc(body));
    };
    std::string header;
    be32(header, width);
    be32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", header);
    chunk("IDAT", std::string("\x78\x9c\x03\x00", 4));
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

// A damaged picture the fuzzer found: its image data chunk made the old decoder copy from
// nowhere. It is read without harm, and whatever comes out is refused or whole.
TEST(ImageDecodeTest, APictureWithADamagedDataChunkIsReadWithoutHarm) {
    const auto bytes = FileSystem::ReadFile(std::string(SR_TEST_FIXTURES) + "/render/damaged_idat.png");
    ASSERT_TRUE(bytes.has_value());
    std::string error;
    const auto image = Image::Decode(*bytes, &error);
    if (image)
        EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height * 4);
    else
        EXPECT_FALSE(error.empty());
}
