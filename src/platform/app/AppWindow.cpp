/*
 * Wraps one SDL window and its GLES 3 context. Open starts SDL's video if needed, creates the
 * window and then the context, and undoes a half-finished start when a step fails. Swap, Clear,
 * SetVsync and DrawableSize do nothing, or give zero, while no window is open.
 */
#include "platform/app/AppWindow.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace Platform {

AppWindow::~AppWindow() {
    Close();
}

bool AppWindow::InitVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The left mouse button is finger 0 and fingers are never mice: the game reads fingers only.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    // Copied now because the second attempt overwrites SDL's error; when both fail, the message
    // carries both reasons.
    std::string first = SDL_GetError();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        Log::Info("no display (" + first + "); drawing offscreen");
        return true;
    }
    if (error) *error = "cannot start video: " + first + "; offscreen: " + SDL_GetError();
    return false;
}

bool AppWindow::Open(const Options& o, std::string* error) {
    // Opening again replaces the old window and context.
    Close();
    if (!InitVideo(error)) return false;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = std::string("cannot make a GLES 3 context: ") + SDL_GetError();
        // Close copes with a window that has no context, which is the case here.
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SetVsync(o.vsync);
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL starts text input by itself on desktop; the UI asks for it when a field is edited.
    SDL_StopTextInput();
    return true;
}

void AppWindow::Close() {
    // The context goes before the window it was made for. Clearing both pointers makes a second
    // Close harmless.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void AppWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void AppWindow::Clear(const ColorRGBA& color) {
    if (!context_) return;
    // Looked up, not linked: the window needs nothing else of GL.
    using ClearColorFn = void (*)(float, float, float, float);
    using ClearFn = void (*)(unsigned);
    constexpr unsigned kColorBufferBit = 0x00004000;
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    if (!clearColor || !clear) return;
    clearColor(color.r, color.g, color.b, color.a);
    clear(kColorBufferBit);
}

void AppWindow::SetVsync(bool on) {
    // A refusal is logged only when vsync was asked for.
    if (window_ && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
        Log::Info(std::string("no vsync here: ") + SDL_GetError());
}

// The size in pixels, which on a high-density display is larger than the window size given to
// Open.
Vec2i AppWindow::DrawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

}  // namespace Platform
