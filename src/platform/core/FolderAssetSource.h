#pragma once
// Assets read from a folder on disk, the way a developer edits them (`--assets DIR`).
#include "platform/core/AssetSource.h"

namespace Platform {

class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::string folder) : folder_(std::move(folder)) {}

    const std::string& Location() const override { return folder_; }
    std::optional<std::string> Read(const std::string& path, std::string* problem = nullptr) const override;
    bool Exists(const std::string& path) const override;
    AssetStream OpenStream(const std::string& path, std::string* problem = nullptr) const override;

private:
    std::string FullPath(const std::string& path) const { return folder_ + "/" + path; }

    std::string folder_;
};

}  // namespace Platform
