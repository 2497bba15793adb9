#pragma once
// A hidden window with a GLES 3 context and the renderer attached, for drawing tests. Under
// CI there may be no display: it tries the X server (Xvfb) first and SDL's offscreen driver
// (EGL) second, and a test skips when neither opens.
#include "platform/core/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct SDL_Window;

namespace TestSupport {

class GlTestWindow {
public:
    GlTestWindow(int width = 270, int height = 480);
    ~GlTestWindow();
    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Why() const { return why_; }

    // Attaches the renderer to the engine's render system for the window's size.
    void Attach(Platform::Engine& engine);
    void Detach(Platform::Engine& engine);
    // Plays a frame and reads it back.
    Platform::Image Frame(Platform::Engine& engine);
    Platform::GlRenderer& Renderer() { return *renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes a PNG under the build folder's screenshots/ (SR_BUILD_DIR, else the current
    // folder) and returns its path.
    static std::string Save(const Platform::Image& image, const std::string& name);

private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Platform::GlRenderer> renderer_;
    std::string why_;
};

}  // namespace TestSupport

#define SR_REQUIRE_GL(window) \
    if (!(window).Ok()) GTEST_SKIP() << "no GL display: " << (window).Why()
