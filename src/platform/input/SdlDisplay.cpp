/*
 * Copies a window's pixel size and its display's density into Screen, with the reference density
 * standing in when SDL gives no usable one.
 */
#include "platform/input/SdlDisplay.h"

#include "platform/core/Log.h"
#include "platform/input/Screen.h"

#include <SDL.h>

#include <cmath>
#include <string>

namespace Platform {

float SdlDisplay::ReadDpi(int displayIndex) {
    float diagonal = 0;
    // SDL returns 0 on success, so any other result counts as unknown.
    if (SDL_GetDisplayDPI(displayIndex, &diagonal, nullptr, nullptr) != 0 || !std::isfinite(diagonal) ||
        diagonal <= 0) {
        Log::Info("Screen density unknown (" + std::string(SDL_GetError()) + "); using " +
                  std::to_string(static_cast<int>(Screen::kReferenceDpi)) + " dpi");
        return Screen::kReferenceDpi;
    }
    return diagonal;
}

void SdlDisplay::RefreshScreen(SDL_Window* window) {
    if (!window) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    Screen::SetSize(width, height);
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative index means SDL could not name the window's display; display 0 is asked instead.
    Screen::SetDpi(ReadDpi(display < 0 ? 0 : display));
}

}  // namespace Platform
