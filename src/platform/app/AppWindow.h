#pragma once
// The desktop window: SDL video with the touch hints set before start-up, a resizable
// portrait window and its GLES 3 context. With no X display it falls back to SDL's
// offscreen driver (EGL), so screenshots and benchmarks also run without a display.
#include "platform/core/Math.h"

#include <string>

struct SDL_Window;

namespace Platform {

class AppWindow {
public:
    AppWindow() = default;
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Shoe Runner";
        bool hidden = false;
        bool vsync = true;
    };
    bool Open(const Options& options, std::string* error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    void Swap();
    // Fills the window with one colour (the bare frame start-up is measured against).
    void Clear(const ColorRGBA& color);
    // Turns waiting for the display on or off (benchmarks turn it off).
    void SetVsync(bool on);
    Vec2i DrawableSize() const;
    SDL_Window* Handle() const { return window_; }
    // "x11", "offscreen", ...
    const std::string& VideoDriver() const { return driver_; }

    // Sets the touch hints and starts SDL's video; tries the offscreen driver when the
    // default one cannot start. Safe to call again.
    static bool InitVideo(std::string* error);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
};

}  // namespace Platform
