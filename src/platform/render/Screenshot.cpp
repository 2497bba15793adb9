/*
 * Reads the default framebuffer into an image and can write that image out as a PNG, logging how
 * it went. The Save overloads end in one path, which treats an empty capture like a failed write.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

#include <GLES3/gl3.h>

namespace Platform {

Image Screenshot::Capture(Vec2i size) {
    Image img(size.x, size.y, 0);
    if (img.Empty()) return img;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Keeps rows free of padding, as the tightly packed pixel buffer expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // GL hands over the bottom row first, while images keep the top row first.
    img.FlipRows();
    // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

bool Screenshot::Save(const std::string& path) {
    return Save(path, RenderSystem::Get().ScreenSize());
}

bool Screenshot::Save(const std::string& path, Vec2i size) {
    const Image img = Capture(size);
    if (img.Empty() || !img.SavePng(path)) {
        Log::Error("screenshot: could not write '" + path + "'");
        return false;
    }
    Log::Info("screenshot written to " + path);
    return true;
}

}  // namespace Platform
