#pragma once
// The assets packed into one file by the build (scripts/pack-assets.py), read in place
// through SDL's file streams: on a phone the pack sits in the app's package, stored as it
// is, and each entry is a window of it. The layout, every number little-endian:
//
//   header  "SRPK"  u32 version (1)  u32 entry count  u32 index bytes  u32 index CRC-32
//           u32 reserved (0)
//   index   per entry: u16 path bytes, the path (UTF-8, '/'-separated, plain relative),
//           u64 offset of the bytes from the start of the file, u64 size, u32 CRC-32
//   data    the entries' bytes as they are in the assets folder, one after the other
//
// Nothing is compressed: sounds and pictures already are, and the package around the
// pack (a .tar.xz or an Android package) compresses the rest. Open() refuses a pack whose
// header or index is damaged, or that is cut short; Read() checks each entry's CRC-32, so
// a damaged entry is refused with its name; streams are not checked (the sound formats
// carry checksums of their own). Every problem names the pack and the entry.
#include "platform/core/AssetSource.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Platform {

class AssetPack : public AssetSource {
public:
    static constexpr char kMagic[4] = {'S', 'R', 'P', 'K'};
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderBytes = 24;

    struct Entry {
        std::string path;
        uint64_t offset = 0;
        uint64_t size = 0;
        uint32_t crc = 0;
    };

    // The pack at `file`, or null with the reason in `problem`.
    static std::unique_ptr<AssetPack> Open(const std::string& file, std::string* problem = nullptr);
    ~AssetPack() override;

    const std::string& Location() const override { return file_; }
    std::optional<std::string> Read(const std::string& path, std::string* problem = nullptr) const override;
    bool Exists(const std::string& path) const override;
    AssetStream OpenStream(const std::string& path, std::string* problem = nullptr) const override;

    // In the order of the file.
    const std::vector<Entry>& Entries() const { return entries_; }
    static uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

private:
    AssetPack(std::string file, SDL_RWops* handle, std::vector<Entry> entries);
    const Entry* Find(const std::string& path) const;

    std::string file_;
    // For whole reads on the main thread; streams open handles of their own.
    SDL_RWops* handle_;
    mutable std::mutex handleMutex_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> byPath_;
};

}  // namespace Platform
