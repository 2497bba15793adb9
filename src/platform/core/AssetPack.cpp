/*
 * Opens an asset pack, checks its header and index once, and then serves entries by path, either
 * as whole strings or as SDL streams. Open() validates every offset and size before it builds the
 * object, so the later methods use them without checking the bounds again. Read() shares one file
 * handle under a mutex and compares the entry's checksum, while OpenStream() opens the file again
 * and wraps that handle in callbacks that keep reads inside the entry. Failures put their reason
 * into an optional string.
 */
#include "platform/core/AssetPack.h"

#include "platform/core/FileSystem.h"

#include <SDL_rwops.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Platform {
namespace {

// Numbers are assembled byte by byte, so the reader is right on either byte order and
// never reads a misaligned word.
uint64_t LittleEndian(const unsigned char* at, int bytes) {
    uint64_t value = 0;
    // Runs from the last byte, the most significant, down to the first: bytes 2C 01 give 0x01,
    // then 0x01 << 8 | 0x2C = 300.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

std::string Quoted(const std::string& text) {
    return "'" + FileSystem::Printable(text) + "'";
}

// SDL may deliver fewer bytes than asked, so this loops until `size` is reached; a read of 0 bytes
// fails the whole call and can leave the buffer partly filled. It moves the handle's position, so
// a shared handle needs a lock around the call.
bool ReadExactly(SDL_RWops* rw, uint64_t offset, void* into, size_t size) {
    // SDL seeks with a signed offset; a larger value would turn negative in the cast below.
    if (offset > static_cast<uint64_t>(std::numeric_limits<Sint64>::max())) return false;
    if (SDL_RWseek(rw, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
    auto* out = static_cast<unsigned char*>(into);
    size_t total = 0;
    while (total < size) {
        const size_t n = SDL_RWread(rw, out + total, 1, size - total);
        if (n == 0) return false;
        total += n;
    }
    return true;
}

// A window of the pack file: the stream of one entry, over a handle of its own.
struct EntryWindow {
    // Owned by the window and closed in WindowClose().
    SDL_RWops* file;
    // Counted from the start of the pack file, while `position` counts from the start of the entry
    // and stays within 0 and `size`.
    Sint64 start;
    Sint64 size;
    Sint64 position = 0;
};

// Relies on OpenStream() having stored the window in data1; the reference dies with WindowClose().
EntryWindow& WindowOf(SDL_RWops* rw) {
    return *static_cast<EntryWindow*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL WindowSize(SDL_RWops* rw) {
    return WindowOf(rw).size;
}

Sint64 SDLCALL WindowSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    EntryWindow& w = WindowOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = w.position;
    else if (whence == RW_SEEK_END)
        base = w.size;
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("unknown seek origin");
    // Tested before adding, because signed overflow is undefined. A negative offset needs no such
    // test, since `base` is never negative.
    if ((offset > 0 && base > std::numeric_limits<Sint64>::max() - offset) || base + offset < 0)
        return SDL_SetError("seek outside the entry");
    // A seek past the end stops at the end: at position 90 of 100, moving by 20 gives 100. The
    // file handle itself is not moved until the next read.
    w.position = std::min(base + offset, w.size);
    return w.position;
}

size_t SDLCALL WindowRead(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
    EntryWindow& w = WindowOf(rw);
    if (size == 0 || count == 0 || w.position >= w.size) return 0;
    const auto left = static_cast<uint64_t>(w.size - w.position);
    // Only whole items are handed out: with 10 bytes left and items of 4, two items (8 bytes) are
    // read and the last 2 bytes stay. Dividing also keeps `wanted * size` within the bytes left,
    // so it cannot overflow.
    const uint64_t wanted = std::min<uint64_t>(count, left / size);
    if (wanted == 0) return 0;
    // WindowSeek() changes only `position`, so the real handle is placed here before every read.
    if (SDL_RWseek(w.file, w.start + w.position, RW_SEEK_SET) < 0) return 0;
    const size_t bytes = SDL_RWread(w.file, ptr, 1, static_cast<size_t>(wanted * size));
    // Advances by the bytes really read, even when a short read ends inside an item that the
    // return value does not count.
    w.position += static_cast<Sint64>(bytes);
    return bytes / size;
}

size_t SDLCALL WindowWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("an asset pack is read-only");
    return 0;
}

// Frees the handle, the window and then the SDL_RWops; the window's pointer is taken first because
// it is stored inside `rw`.
int SDLCALL WindowClose(SDL_RWops* rw) {
    EntryWindow* w = &WindowOf(rw);
    SDL_RWclose(w->file);
    delete w;
    SDL_FreeRW(rw);
    return 0;
}

// Returns false so that a caller can report and leave in one statement; a null `problem` drops the
// text.
bool Fail(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
    return false;
}

// The index, checked against the file's size; false with the reason.
bool ParseIndex(const std::vector<unsigned char>& index, uint32_t count, uint64_t dataStart,
                uint64_t fileSize, std::vector<AssetPack::Entry>& entries, std::string* problem) {
    size_t at = 0;
    // An entry takes at least 22 bytes: 2 for the path length and 20 for offset, size and
    // checksum. This bounds the reservation when the count is absurd: a 220-byte index reserves at
    // most 10 entries.
    entries.reserve(std::min<size_t>(count, index.size() / 22));
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 2 > index.size()) return Fail(problem, "its index ends inside entry " + std::to_string(i));
        const auto length = static_cast<size_t>(LittleEndian(&index[at], 2));
        at += 2;
        if (at + length + 20 > index.size())
            return Fail(problem, "its index ends inside entry " + std::to_string(i));
        AssetPack::Entry e;
        e.path.assign(reinterpret_cast<const char*>(&index[at]), length);
        at += length;
        e.offset = LittleEndian(&index[at], 8);
        e.size = LittleEndian(&index[at + 8], 8);
        e.crc = static_cast<uint32_t>(LittleEndian(&index[at + 16], 4));
        at += 20;
        std::string why;
        if (!FileSystem::IsPlainRelativePath(e.path, &why))
            return Fail(problem, "entry " + Quoted(e.path) + " has a path it may not have: " + why);
        // The offset is compared first so that the subtraction cannot wrap; adding offset and size
        // instead could. In a file of 1000 bytes, an entry at 900 with size 200 is refused because
        // 200 > 100.
        if (e.offset < dataStart || e.offset > fileSize || e.size > fileSize - e.offset)
            return Fail(problem, "it is cut short or damaged: entry " + Quoted(e.path) +
                                     " ends past its end (" + std::to_string(fileSize) + " bytes)");
        entries.push_back(std::move(e));
    }
    // The entry count and the index length must agree exactly.
    if (at != index.size()) return Fail(problem, "its index has bytes after the last entry");
    return true;
}

}  // namespace

// zlib takes the length as a uInt, so a larger buffer goes through in chunks, each continuing from
// the previous result. Empty data returns `crc` unchanged without calling zlib.
uint32_t AssetPack::Crc32(const void* data, size_t size, uint32_t crc) {
    const auto* bytes = static_cast<const Bytef*>(data);
    while (size > 0) {
        const auto chunk = static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
        crc = static_cast<uint32_t>(crc32(crc, bytes, chunk));
        bytes += chunk;
        size -= chunk;
    }
    return crc;
}

// NOLINTNEXTLINE(readability-function-size): one straight sequence of header and index checks
std::unique_ptr<AssetPack> AssetPack::Open(const std::string& file, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AssetPack> {
        Fail(problem, "asset pack " + Quoted(file) + ": " + why);
        return nullptr;
    };
    // c_str() would end at the NUL and open a different path from the one given.
    if (file.find('\0') != std::string::npos) return fail("the path holds a NUL character");
    if (!FileSystem::Exists(file)) return fail("cannot be opened");
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return fail("cannot be opened");
    // Once the file is open, each failure must go through this so the handle is released; success
    // passes the handle to the AssetPack.
    auto close = [&](const std::string& why) {
        SDL_RWclose(rw);
        return fail(why);
    };
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) return close("its size cannot be read");
    const auto fileSize = static_cast<uint64_t>(size);
    unsigned char header[kHeaderBytes];
    if (fileSize < kHeaderBytes || !ReadExactly(rw, 0, header, kHeaderBytes))
        return close("it is cut short: " + std::to_string(fileSize) + " bytes, not even a header");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return close("it is not an asset pack");
    const auto version = static_cast<uint32_t>(LittleEndian(header + 4, 4));
    if (version != kVersion)
        return close("it has version " + std::to_string(version) + ", this game reads " +
                     std::to_string(kVersion));
    const auto count = static_cast<uint32_t>(LittleEndian(header + 8, 4));
    const uint64_t indexBytes = LittleEndian(header + 12, 4);
    const auto indexCrc = static_cast<uint32_t>(LittleEndian(header + 16, 4));
    // The header check above guarantees that this subtraction does not wrap. It also comes before
    // the allocation, so a false length cannot ask for more memory than the file has bytes.
    if (indexBytes > fileSize - kHeaderBytes)
        return close("it is cut short: its index needs " + std::to_string(indexBytes) +
                     " bytes, the file has " + std::to_string(fileSize - kHeaderBytes) + " after the header");
    std::vector<unsigned char> index(static_cast<size_t>(indexBytes));
    if (!ReadExactly(rw, kHeaderBytes, index.data(), index.size())) return close("its index cannot be read");
    if (Crc32(index.data(), index.size()) != indexCrc)
        return close("its index is damaged (checksum mismatch)");
    std::vector<Entry> entries;
    std::string why;
    if (!ParseIndex(index, count, kHeaderBytes + indexBytes, fileSize, entries, &why)) return close(why);
    // Duplicates are refused because the lookup by path could reach only one of them.
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!seen.emplace(entries[i].path, i).second)
            return close("entry " + Quoted(entries[i].path) + " is listed twice");
    return std::unique_ptr<AssetPack>(new AssetPack(file, rw, std::move(entries)));
}

AssetPack::AssetPack(std::string file, SDL_RWops* handle, std::vector<Entry> entries)
    : file_(std::move(file)), handle_(handle), entries_(std::move(entries)) {
    // Maps each path to a position in `entries_`, which must therefore keep its order afterwards.
    for (size_t i = 0; i < entries_.size(); ++i) byPath_.emplace(entries_[i].path, i);
}

AssetPack::~AssetPack() {
    // Streams still open are unaffected: each has its own handle and its own copy of the entry's
    // offset and size.
    SDL_RWclose(handle_);
}

const AssetPack::Entry* AssetPack::Find(const std::string& path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : &entries_[it->second];
}

bool AssetPack::Exists(const std::string& path) const {
    return Find(path) != nullptr;
}

std::optional<std::string> AssetPack::Read(const std::string& path, std::string* problem) const {
    const Entry* e = Find(path);
    if (!e) {
        Fail(problem, std::string(FileSystem::kCannotOpen));
        return std::nullopt;
    }
    // Checked before the buffer is allocated.
    if (e->size > FileSystem::kMaxFileBytes) {
        Fail(problem, "is larger than the limit for a file the game reads");
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(e->size), '\0');
    bool read = false;
    {
        // Seek and read must happen under one lock, or another reader could move the shared handle
        // between them. The checksum needs only the local bytes and runs after the lock is
        // released.
        std::lock_guard lock(handleMutex_);
        read = ReadExactly(handle_, e->offset, bytes.data(), bytes.size());
    }
    if (!read) {
        Fail(problem, "cannot be read from the asset pack " + Quoted(file_));
        return std::nullopt;
    }
    if (Crc32(bytes.data(), bytes.size()) != e->crc) {
        Fail(problem, "is damaged in the asset pack " + Quoted(file_) + " (checksum mismatch)");
        return std::nullopt;
    }
    return bytes;
}

AssetStream AssetPack::OpenStream(const std::string& path, std::string* problem) const {
    const Entry* e = Find(path);
    if (!e) {
        Fail(problem, std::string(FileSystem::kCannotOpen));
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(file_.c_str(), "rb");
    SDL_RWops* rw = file ? SDL_AllocRW() : nullptr;
    if (!rw) {
        // The file may have opened although SDL_AllocRW() failed; nothing else owns the handle
        // yet.
        if (file) SDL_RWclose(file);
        Fail(problem, "cannot be opened in the asset pack " + Quoted(file_));
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = WindowSize;
    rw->seek = WindowSeek;
    rw->read = WindowRead;
    rw->write = WindowWrite;
    rw->close = WindowClose;
    // The casts cannot turn negative: ParseIndex() held both values within the file size, which
    // itself came from an Sint64.
    rw->hidden.unknown.data1 =
        new EntryWindow{file, static_cast<Sint64>(e->offset), static_cast<Sint64>(e->size)};
    return AssetStream(rw);
}

}  // namespace Platform
