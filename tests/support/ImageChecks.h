#pragma once
// Checks on drawn pictures that screenshot tests share.
#include "platform/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace TestSupport {

// Distinct colours, coarsely (5 bits a channel, every `step`-th pixel each way): a blank or
// one-colour picture has very few.
inline size_t ColourCount(const Platform::Image& image, int step = 4) {
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += step)
        for (int x = 0; x < image.width; x += step) {
            const uint8_t* p = image.At(x, y);
            colours.insert(static_cast<uint32_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)));
        }
    return colours.size();
}

}  // namespace TestSupport
