#include "platform/core/FileSystem.h"

#include <SDL_rwops.h>

namespace Platform {

std::optional<std::string> FileSystem::ReadFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        size_t total = 0;
        while (total < data.size()) {
            const size_t n = SDL_RWread(rw, data.data() + total, 1, data.size() - total);
            if (n == 0) break;
            total += n;
        }
        data.resize(total);
    } else {
        char buffer[4096];
        size_t n;
        while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) data.append(buffer, n);
    }
    SDL_RWclose(rw);
    return data;
}

bool FileSystem::Exists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace Platform
