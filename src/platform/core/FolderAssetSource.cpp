#include "platform/core/FolderAssetSource.h"

#include "platform/core/FileSystem.h"

#include <SDL_rwops.h>

namespace Platform {

namespace {
// Room for the folder and any asset path the game ships, so that joining them never grows it.
constexpr size_t kPathRoom = 1024;
}  // namespace

FolderAssetSource::FolderAssetSource(std::string folder) : folder_(std::move(folder)) {
    fullPath_.reserve(folder_.size() + 1 + kPathRoom);
}

const std::string& FolderAssetSource::FullPath(const std::string& path) const {
    fullPath_.assign(folder_);
    fullPath_ += '/';
    fullPath_ += path;
    return fullPath_;
}

void AssetStreamCloser::operator()(SDL_RWops* stream) const {
    if (stream) SDL_RWclose(stream);
}

std::optional<std::string> FolderAssetSource::Read(const std::string& path, std::string* problem) const {
    return FileSystem::ReadFile(FullPath(path), problem);
}

bool FolderAssetSource::Exists(const std::string& path) const {
    return FileSystem::Exists(FullPath(path));
}

AssetStream FolderAssetSource::OpenStream(const std::string& path, std::string* problem) const {
    // Exists refuses folders and devices, which SDL would open as if they were files.
    if (!Exists(path)) {
        if (problem) *problem = FileSystem::kCannotOpen;
        return nullptr;
    }
    AssetStream stream(SDL_RWFromFile(FullPath(path).c_str(), "rb"));
    if (!stream && problem) *problem = FileSystem::kCannotOpen;
    return stream;
}

}  // namespace Platform
