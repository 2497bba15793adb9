#pragma once
// What the harnesses share: every type registered, a quiet log and an assets folder of their own in which the
// shipped assets are reachable by their usual paths and each input is written as a file,
// so inputs go through the same reading as the game's own files.
#include "app/RegisterTypes.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Fuzz {

inline std::filesystem::path TempAssetsFolder() {
    return std::filesystem::temp_directory_path() / ("shoe-runner-fuzz-" + std::to_string(::getpid()));
}

inline const std::filesystem::path& AssetsRoot() {
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        const fs::path dir = TempAssetsFolder();
        fs::create_directories(dir / "fuzz");
        // remove_all takes the links away, never what they point at.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(TempAssetsFolder(), ignored);
        });
        for (const auto& entry : fs::directory_iterator(SR_SOURCE_ASSETS))
            if (!fs::exists(dir / entry.path().filename()))
                fs::create_symlink(entry.path(), dir / entry.path().filename());
        App::RegisterTypes();
        Platform::Log::SetQuiet(true);
        Platform::AssetCache::SetRoot(dir.string());
        return dir;
    }();
    return root;
}

// Writes the input as assets/fuzz/<name> and gives its asset path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path file = AssetsRoot() / "fuzz" / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return "fuzz/" + name;
}

// The error log keeps every report; a long run would fill memory with them.
inline void ForgetReports() {
    Platform::Log::ClearErrors();
}

}  // namespace Fuzz
