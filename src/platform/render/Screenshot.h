#pragma once
// Reads back what was drawn this frame (before the buffers are swapped).
#include "platform/core/Math.h"
#include "platform/render/Image.h"

#include <string>

namespace Platform {

class Screenshot {
public:
    // The default framebuffer's pixels, top row first, fully opaque.
    static Image Capture(Vec2i size);
    // Captures the current engine's screen size and writes a PNG; false (reported) on failure.
    static bool Save(const std::string& path);
    static bool Save(const std::string& path, Vec2i size);
};

}  // namespace Platform
