#pragma once
// Every file the game reads goes through here, so a phone build can read from its package.
#include <optional>
#include <string>

namespace Platform {

class FileSystem {
public:
    static std::optional<std::string> ReadFile(const std::string& path);
    static bool Exists(const std::string& path);
};

}  // namespace Platform
