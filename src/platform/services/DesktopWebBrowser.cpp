/*
 * Hands the address to SDL, which asks the system to open it; failure is logged with SDL's reason
 * and returned as false.
 */
#include "platform/services/DesktopWebBrowser.h"

#include "platform/core/Log.h"

#include <SDL.h>

#if !SDL_VERSION_ATLEAST(2, 0, 14)
#error "Opening web pages needs SDL 2.0.14 or later"
#endif

namespace Platform {

bool DesktopWebBrowser::OpenWebAddress(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("Web browser: cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Platform
