/*
 * Opens a hidden window with an OpenGL ES 3.0 context, starts a renderer on it and lends that
 * renderer to an engine's render system. Construction goes in stages, and a stage that fails
 * leaves renderer_ null, which is what Ok() tests. Attach has to come before Frame for the step to
 * draw here, and Detach before this object dies, because the engine is handed only a raw pointer.
 */
#include "GlTestWindow.h"

#include "GlDriverLeaks.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

SR_GL_DRIVER_LEAK_SUPPRESSIONS()

namespace TestSupport {
namespace {

// On success through the offscreen driver, why still holds the first driver's error, so only the
// return value tells whether video opened.
bool OpenVideo(std::string& why) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why = SDL_GetError();
    // No X server: SDL's offscreen driver draws through EGL without one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why += std::string("; offscreen: ") + SDL_GetError();
    return false;
}

}  // namespace

GlTestWindow::GlTestWindow(int width, int height) : width_(width), height_(height) {
    if (!OpenVideo(why_)) return;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        why_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        why_ = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    KeepGlDriverLoaded();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The drawable can differ in pixels from the size asked for; Attach and Frame must both use
    // the real one.
    if (w > 0 && h > 0) width_ = w, height_ = h;
    auto renderer = std::make_unique<Platform::GlRenderer>();
    // Kept in a local until Init succeeds, so a half-started renderer never makes Ok() true.
    if (!renderer->Init(&why_)) return;
    renderer_ = std::move(renderer);
}

GlTestWindow::~GlTestWindow() {
    // Released by hand while the context still exists; left to the member's own destruction, it
    // would go after the context was deleted.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void GlTestWindow::Attach(Platform::Engine& engine) {
    auto& rs = engine.GetSystem<Platform::RenderSystem>();
    rs.SetScreenSize({width_, height_});
    rs.SetBackend(renderer_.get());
}

void GlTestWindow::Detach(Platform::Engine& engine) {
    engine.GetSystem<Platform::RenderSystem>().SetBackend(nullptr);
}

Platform::Image GlTestWindow::Frame(Platform::Engine& engine) {
    engine.Step(1.0f / 60.0f);
    return Platform::Screenshot::Capture({width_, height_});
}

std::string GlTestWindow::Save(const Platform::Image& image, const std::string& name) {
    const char* dir = std::getenv("SR_BUILD_DIR");
    std::filesystem::path folder = std::filesystem::path(dir && *dir ? dir : ".") / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / (name + ".png")).string();
    image.SavePng(path);
    return path;
}

}  // namespace TestSupport
