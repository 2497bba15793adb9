/*
 * Averages an RGBA8 picture down by one level, each channel on its own, alpha included. `pixels`
 * must not point into `out`, which is resized before the first read.
 */
#include "platform/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace Platform {

void MipChain::Halve(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out, int& outWidth,
                     int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    out.resize(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < outHeight; ++y) {
        // The clamp only matters for a side of one, where both reads land on index 0; a height of
        // 5 gives two output rows, read from rows 0 to 3.
        const uint8_t* top = pixels + static_cast<size_t>(std::min(2 * y, height - 1)) * row;
        const uint8_t* bottom = pixels + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * row;
        uint8_t* target = &out[static_cast<size_t>(y) * static_cast<size_t>(outWidth) * 4];
        for (int x = 0; x < outWidth; ++x) {
            const size_t left = static_cast<size_t>(std::min(2 * x, width - 1)) * 4;
            const size_t right = static_cast<size_t>(std::min(2 * x + 1, width - 1)) * 4;
            for (size_t c = 0; c < 4; ++c) {
                // The 2 rounds to nearest: 1, 2, 2, 2 sum to 9 with it, giving 2. Four times 255
                // gives 1022 / 4 = 255, which still fits a byte.
                const unsigned sum =
                    2u + top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
                target[static_cast<size_t>(x) * 4 + c] = static_cast<uint8_t>(sum / 4u);
            }
        }
    }
}

}  // namespace Platform
