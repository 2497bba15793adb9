#pragma once
// Screen size and density from SDL, for the desktop and phone drivers.
struct SDL_Window;

namespace Platform {

class SdlDisplay {
public:
    // The display's density in dots per inch. SDL cannot tell under Xvfb and in virtual
    // machines (it fails or says 0); then the phone reference density, 160.
    static float ReadDpi(int displayIndex = 0);
    // Sets Screen's size (in drawable pixels) and density from the window.
    static void RefreshScreen(SDL_Window* window);
};

}  // namespace Platform
