#pragma once
// Where the game's assets are read from: the assets folder while developing, or the pack
// the build makes from it for a package. Paths are relative to the top of the assets
// ("scenes/game.json") and must already be plain (FileSystem::IsPlainRelativePath). Every
// read goes through SDL's file streams, so the same code reads from an Android package.
// A source is read from the main thread; a stream it opens has a file handle of its own,
// so the sound device's thread may read it while the game reads other entries.
#include <memory>
#include <optional>
#include <string>

struct SDL_RWops;

namespace Platform {

struct AssetStreamCloser {
    void operator()(SDL_RWops* stream) const;
};
// An open stream over one entry; closing it frees its file handle.
using AssetStream = std::unique_ptr<SDL_RWops, AssetStreamCloser>;

class AssetSource {
public:
    virtual ~AssetSource() = default;

    // The folder or pack file, as reports name it.
    virtual const std::string& Location() const = 0;
    // The entry's bytes, or nothing with the reason: FileSystem::kCannotOpen when there is
    // no such entry, another text when it is there but cannot be read whole and intact.
    virtual std::optional<std::string> Read(const std::string& path,
                                            std::string* problem = nullptr) const = 0;
    virtual bool Exists(const std::string& path) const = 0;
    // A stream over the entry for readers that take it piece by piece (music), or null with
    // the reason. Its content is not checked before it is read.
    virtual AssetStream OpenStream(const std::string& path, std::string* problem = nullptr) const = 0;
};

}  // namespace Platform
