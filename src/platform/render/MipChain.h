#pragma once
// Halves RGBA8 pictures for a texture's smaller copies on the CPU, so an upload never asks
// the GL driver to make them: a software driver builds its own drawing code for that on
// first use, which cost the first frame more than every picture's decode together.
//
// Each level is max(1, size / 2) on each side, as GL counts them. A texel is the rounded mean
// of the 2 x 2 block it covers; a side that is odd drops its last row or column, and a side
// of one reads its one row or column twice. Rows keep whatever order the input has.
#include <cstdint>
#include <vector>

namespace Platform {

struct MipChain {
    // Writes the next smaller level of `pixels` (width x height x 4 bytes) into `out`,
    // resized to fit, and returns its size in `outWidth` x `outHeight`.
    static void Halve(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out, int& outWidth,
                      int& outHeight);
};

}  // namespace Platform
