#pragma once
// RGBA pixels on the CPU, 8 bits a channel, rows from the top of the picture down (the way
// PNG files and screenshots are read by people).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, uint32_t rgba = 0xffffffffu);

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    void FlipRows();

    // Decodes a PNG; nullopt with `error` set if it cannot.
    static std::optional<Image> Decode(std::string_view bytes, std::string* error = nullptr);
    // Reads only a PNG's header: its size, checked as Decode checks it, without the pixels.
    static bool ReadSize(std::string_view bytes, int& width, int& height, std::string* error = nullptr);
    static std::optional<Image> LoadFile(const std::string& path, std::string* error = nullptr);
    bool SavePng(const std::string& path) const;
};

}  // namespace Platform
