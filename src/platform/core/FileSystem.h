#pragma once
// Every file the game reads goes through here, so a phone build can read from its package.
// Files are outside data: a path that names a folder, or a file far larger than any asset,
// is refused with a reason instead of being read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class FileSystem {
public:
    // Larger than any asset or table the game ships by far; a file beyond it is damaged.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    // The reason ReadFile gives for a file that is not there (or not readable at all).
    static constexpr std::string_view kCannotOpen = "cannot be opened";

    // The bytes of a regular file, or nothing (with the reason in `problem`) when the path
    // cannot be opened, is not a regular file, or is larger than `maxBytes`.
    static std::optional<std::string> ReadFile(const std::string& path, std::string* problem = nullptr,
                                               size_t maxBytes = kMaxFileBytes);
    static bool Exists(const std::string& path);

    // Whether `path` can name a file inside a folder: relative, not empty, no NUL, no
    // backslash, and no empty, "." or ".." part. Otherwise false, with the reason.
    static bool IsPlainRelativePath(std::string_view path, std::string* problem = nullptr);
    // The path as it can be printed in a report (a NUL shows as "\0").
    static std::string Printable(std::string_view path);
};

}  // namespace Platform
