#pragma once
// Assets read from a folder on disk, the way a developer edits them (`--assets DIR`).
#include "platform/core/AssetSource.h"

namespace Platform {

class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::string folder);

    const std::string& Location() const override { return folder_; }
    std::optional<std::string> Read(const std::string& path, std::string* problem = nullptr) const override;
    bool Exists(const std::string& path) const override;
    AssetStream OpenStream(const std::string& path, std::string* problem = nullptr) const override;

private:
    // The folder and `path` joined in one buffer kept for every call: music opens its stream
    // as a track starts, in play, where a new string each time would be an allocation a frame
    // can make. Valid until the next call (a source is read from the main thread only).
    const std::string& FullPath(const std::string& path) const;

    std::string folder_;
    mutable std::string fullPath_;
};

}  // namespace Platform
