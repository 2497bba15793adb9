/*
 * Reads whole files into memory through SDL and checks paths. Reading and the existence check both
 * turn away a path with a NUL, and whatever stat calls irregular, before SDL opens it. ReadFile
 * does not apply the relative-path check itself, so a caller holding an outside path must ask for
 * it.
 */
#include "platform/core/FileSystem.h"

#include <SDL_rwops.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

namespace Platform {

namespace {
bool Fail(std::string* problem, std::string_view why) {
    if (problem) *problem = why;
    return false;
}

// A folder opens like a file on desktop systems and reports an absurd size. Android's
// package reader has no folders to open, and no stat for what lives in the package.
bool IsFolderOrDevice(const std::string& path) {
#ifdef __ANDROID__
    (void)path;
    return false;
#else
    struct stat info {};
    // A path stat cannot find gives false here, so a missing file goes on to the open and is
    // reported with kCannotOpen.
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
#endif
}
}  // namespace

std::optional<std::string> FileSystem::ReadFile(const std::string& path, std::string* problem,
                                                size_t maxBytes) {
    // c_str() would end at the NUL, and SDL would open a shorter path than the one asked for.
    if (path.find('\0') != std::string::npos) {
        Fail(problem, "the path holds a NUL character");
        return std::nullopt;
    }
    if (IsFolderOrDevice(path)) {
        Fail(problem, "is not a regular file");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Fail(problem, FileSystem::kCannotOpen);
        return std::nullopt;
    }
    std::string data;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && static_cast<uint64_t>(size) > maxBytes) {
        SDL_RWclose(rw);
        Fail(problem, "is larger than the limit for a file the game reads");
        return std::nullopt;
    }
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        size_t total = 0;
        // SDL_RWread may return fewer bytes than asked, so this goes on until the size is met or a
        // read gives 0; the resize below then cuts the unread tail.
        while (total < data.size()) {
            const size_t n = SDL_RWread(rw, data.data() + total, 1, data.size() - total);
            if (n == 0) break;
            total += n;
        }
        data.resize(total);
    } else {
        // A stream of unknown size is read up to the same limit.
        char buffer[4096];
        size_t n;
        while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
            // Checked before the append, so data never grows past maxBytes; exactly maxBytes is
            // still accepted.
            if (data.size() + n > maxBytes) {
                SDL_RWclose(rw);
                Fail(problem, "is larger than the limit for a file the game reads");
                return std::nullopt;
            }
            data.append(buffer, n);
        }
    }
    SDL_RWclose(rw);
    return data;
}

bool FileSystem::Exists(const std::string& path) {
    if (path.find('\0') != std::string::npos || IsFolderOrDevice(path)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

bool FileSystem::IsPlainRelativePath(std::string_view path, std::string* problem) {
    if (path.empty()) return Fail(problem, "the path is empty");
    if (path.find('\0') != std::string_view::npos) return Fail(problem, "the path holds a NUL character");
    if (path.find('\\') != std::string_view::npos) return Fail(problem, "the path holds a backslash");
    if (path.front() == '/') return Fail(problem, "the path is absolute");
    size_t start = 0;
    // `<=` gives a trailing slash its own turn: "a/" yields "a", then start = 2 equals the size
    // and the empty part is refused, while "a" ends with start = 2 past size 1.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty()) return Fail(problem, "the path has an empty part");
        if (part == "." || part == "..") return Fail(problem, "the path has a '.' or '..' part");
        start = slash + 1;
    }
    return true;
}

std::string FileSystem::Printable(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

}  // namespace Platform
