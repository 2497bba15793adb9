#pragma once
// An authored thing loaded from assets/: a material, a template, a clip, a data record.
// The asset cache makes one object per file, so identity (pointer equality) is how the
// game tells whether two assets are the same.
#include <string>

namespace Platform {

class FieldVisitor;
class AssetLoadContext;

class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    // The path it was loaded from, relative to assets/ and without extension ("" if made in code).
    const std::string& AssetPath() const { return assetPath_; }
    // The asset's own name: the last part of its path.
    std::string AssetName() const;

    // Authored fields of data assets.
    virtual void Reflect(FieldVisitor&) {}
    // Reads the asset from its file. The default reads a JSON object into the reflected
    // fields; templates, textures, sounds and texts read their own formats.
    virtual bool Load(AssetLoadContext& context);

private:
    friend class AssetCache;
    std::string assetPath_;
};

}  // namespace Platform
