/*
 * Settles on one data folder: a non-empty choice wins, then SDL's per-user folder, then one under
 * the working directory, and the winner is created if missing.
 */
#include "platform/store/DataFolder.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <string>
#include <system_error>

namespace Platform {

std::filesystem::path DataFolder::Resolve(std::string_view chosen) {
    std::filesystem::path folder;
    if (!chosen.empty()) {
        folder = std::filesystem::path(std::string(chosen));
    } else if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
        folder = pref;
        // SDL allocated this string; it is freed only after the path has copied it.
        SDL_free(pref);
    } else {
        // No home folder to speak of (a bare container): the working folder still keeps data.
        folder = std::filesystem::current_path() / "ShoeRunnerData";
        Log::Error(std::string("data folder: the platform has no folder for the game (") + SDL_GetError() +
                   "); using " + folder.string());
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The path is returned even after this failure, so a result does not prove the folder exists.
    if (ec) Log::Error("data folder: could not create " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace Platform
