#pragma once
// Where the game keeps what it writes (the store file, the analytics lines).
#include <filesystem>
#include <string_view>

namespace Platform {

class DataFolder {
public:
    static constexpr const char* kOrganisation = "ShoeRunner";
    static constexpr const char* kApplication = "ShoeRunner";

    // The folder the app was given (--data-dir), else the platform's per-user folder for the
    // game. Created when missing; a folder that cannot be made is reported (the store then
    // falls back to memory when it cannot open its file there).
    static std::filesystem::path Resolve(std::string_view chosen = {});
};

}  // namespace Platform
