/*
 * Finds, reads and keeps the game's assets, from either a folder or a pack. LoadAny looks in the
 * cache first, then checks the path, reads the bytes through the current source, makes an object
 * of the right type, and lets it fill itself from a load context. Failures are mostly kept as
 * entries too, so they are reported once and not tried again. The source and the table of type
 * names are shared by the whole program; the source is picked on first use unless SetRoot has set
 * one.
 */
#include "platform/core/AssetCache.h"

#include "platform/core/AssetPack.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FolderAssetSource.h"
#include "platform/core/JsonFileReader.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <climits>

namespace Platform {
namespace {
// Null until SetRoot or Source fills it.
std::unique_ptr<AssetSource>& CurrentSource() {
    static std::unique_ptr<AssetSource> source;
    return source;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A pack inside an Android package is no file on disk, so its name says what it is.
bool NamesAPack(const std::string& path) {
    return path.ends_with(".pak") || IsRegularFile(path);
}

// Gives null only for a pack that does not open. A folder is not checked here; if it is missing,
// that shows when assets are read from it.
std::unique_ptr<AssetSource> MakeSource(const std::string& path, std::string* problem) {
    if (NamesAPack(path)) {
        auto pack = AssetPack::Open(path, problem);
        return pack ? std::unique_ptr<AssetSource>(std::move(pack)) : nullptr;
    }
    return std::make_unique<FolderAssetSource>(path);
}

// Built on first call, so types can be registered from static initialisers in other files,
// whatever order those run in.
std::unordered_map<std::string, AssetCache::Factory>& Types() {
    static std::unordered_map<std::string, AssetCache::Factory> types;
    return types;
}

// For a program at /opt/game/run this tries the folder /opt/game/assets, then
// /opt/game/assets.pak. The folder must hold one of two known files, so an unrelated folder named
// assets is passed over.
std::string DefaultRoot() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        // readlink writes no terminating zero, so the length it returns sets the end of the
        // string.
        std::string dir(exe, static_cast<size_t>(n));
        dir = dir.substr(0, dir.find_last_of('/'));
        if (FileSystem::Exists(dir + "/assets/scenes/game.json") || FileSystem::Exists(dir + "/assets/.root"))
            return dir + "/assets";
        if (IsRegularFile(dir + "/assets.pak")) return dir + "/assets.pak";
    }
#ifdef SR_SOURCE_ASSETS
    return SR_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

// Type names come from typeid; make them readable for the error log.
std::string Readable(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    // The demangled name is allocated with malloc and must be freed here; when demangling fails,
    // out is null and free does nothing.
    std::free(out);
    return result;
}

bool HasExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // Only a dot after the last slash counts: "v1.2/rock" has no extension, "v1/rock.png" has one.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Owns the file's bytes for the length of one load. They are parsed as JSON only when Root is
// first called, so images, sounds and texts are never parsed.
class FileLoadContext : public AssetLoadContext {
public:
    FileLoadContext(std::string entryPath, std::string bytes)
        : entry_(std::move(entryPath)),
          display_("assets/" + entry_),
          bytes_(std::move(bytes)),
          reader_(display_) {}
    const std::string& FilePath() const override { return display_; }
    const std::string& EntryPath() const override { return entry_; }
    const std::string& Bytes() const override { return bytes_; }
    const Json* Root() override {
        if (!parsed_) {
            // Set before parsing, so a syntax error is reported once and later calls just return
            // null.
            parsed_ = true;
            std::string syntaxError;
            root_ = ParseJson(bytes_, syntaxError);
            if (root_.is_discarded()) {
                reader_.Error("JSON syntax error: " + syntaxError);
                valid_ = false;
            } else {
                valid_ = true;
            }
        }
        return valid_ ? &root_ : nullptr;
    }
    ReadContext& Reader() override { return reader_; }
    void ResolveReferences(const std::vector<SceneNode*>& roots) override {
        reader_.ResolveReferences(roots);
    }

private:
    // The order of these members matters: display_ is built from entry_, and reader_ from
    // display_.
    std::string entry_;
    std::string display_;
    std::string bytes_;
    JsonFileReader reader_;
    Json root_;
    bool parsed_ = false;
    bool valid_ = false;
};
}  // namespace

std::string Asset::AssetName() const {
    const auto slash = assetPath_.find_last_of('/');
    return slash == std::string::npos ? assetPath_ : assetPath_.substr(slash + 1);
}

bool Asset::Load(AssetLoadContext& context) {
    const Json* root = context.Root();
    // Root has already reported the syntax error.
    if (!root) return false;
    if (!root->is_object()) {
        context.Error("expected an object, got " + JsonKind(*root));
        return false;
    }
    ReadFields(
        this, [](void* o, FieldVisitor& v) { static_cast<Asset*>(o)->Reflect(v); }, *root, context.Reader(),
        "this asset", true);
    return true;
}

bool TextAsset::Load(AssetLoadContext& context) {
    // Copied, because the context and its bytes are gone once loading ends.
    text_ = context.Bytes();
    return true;
}

AssetCache::AssetCache() = default;
AssetCache::~AssetCache() = default;

// If the new source cannot be made, the current one stays in use. Assets already in the cache are
// kept either way.
bool AssetCache::SetRoot(std::string path, std::string* problem) {
    auto source = MakeSource(path, problem);
    if (!source) return false;
    CurrentSource() = std::move(source);
    return true;
}

const AssetSource& AssetCache::Source() {
    if (!CurrentSource()) {
        std::string problem;
        const std::string root = DefaultRoot();
        CurrentSource() = MakeSource(root, &problem);
        if (!CurrentSource()) {
            // Reported once; the empty folder source then finds nothing, so every asset
            // is reported missing instead of the game stopping here.
            Log::Error(problem);
            CurrentSource() = std::make_unique<FolderAssetSource>(root);
        }
    }
    return *CurrentSource();
}

const std::string& AssetCache::Root() {
    return Source().Location();
}

std::string AssetCache::FullPath(const std::string& relative) {
    return Root() + "/" + relative;
}

// A name registered twice keeps the later factory. The result is always true, so the call can
// initialise a static variable.
bool AssetCache::RegisterType(const std::string& name, Factory factory) {
    Types()[name] = std::move(factory);
    return true;
}

// Never starts a load. An asset still being loaded counts as loaded, since its entry is made
// before Load runs.
bool AssetCache::IsLoaded(const std::string& path) {
    auto& entries = Get().entries_;
    auto it = entries.find(path);
    return it != entries.end() && !it->second.failed;
}

// Replaces whatever the path held, destroying an earlier asset there.
void AssetCache::Insert(const std::string& path, std::unique_ptr<Asset> asset) {
    asset->assetPath_ = path;
    entries_[path] = Entry{std::move(asset), false};
}

// NOLINTNEXTLINE(readability-function-size): one straight sequence of cache, load and type checks
Asset* AssetCache::LoadAny(const std::string& path, TypeCheck isExpected, const Factory& factory,
                           const char* expected) {
    if (auto it = entries_.find(path); it != entries_.end()) {
        if (it->second.failed) return nullptr;
        Asset* a = it->second.asset.get();
        // The entry is left as it is, so asking for the path with the right type still works.
        if (!isExpected(a)) {
            Log::Error("asset '" + path + "' is not of the expected type (" + Readable(expected) + ")");
            return nullptr;
        }
        return a;
    }

    // Paths come from data files: only plain paths inside the assets folder are read.
    std::string problem;
    if (!FileSystem::IsPlainRelativePath(path, &problem)) {
        Log::Error("asset path '" + FileSystem::Printable(path) + "' is refused: " + problem);
        entries_[path] = Entry{nullptr, true};
        return nullptr;
    }
    std::string file;
    std::optional<std::string> bytes;
    std::string refused;  // why a file that is there could not be read
    // Tries one file name. A file that cannot be opened is taken as absent and the search goes on;
    // the first other problem is kept, so that the report names it instead of saying that nothing
    // was found.
    auto tryRead = [&](std::string candidate) {
        file = std::move(candidate);
        bytes = Source().Read(file, &problem);
        if (!bytes && problem != FileSystem::kCannotOpen && refused.empty())
            refused = "assets/" + file + ": " + problem;
        return bytes.has_value();
    };
    if (HasExtension(path)) {
        tryRead(path);
    } else {
        // The order decides between files of the same name: "ui/click" takes click.json before
        // click.png.
        for (const char* ext : {".json", ".png", ".ogg", ".wav", ".txt"})
            if (tryRead(path + ext)) break;
    }
    if (!bytes) {
        Log::Error(refused.empty() ? "asset '" + path + "' not found under " + Root() : refused);
        entries_[path] = Entry{nullptr, true};
        return nullptr;
    }

    auto context = std::make_unique<FileLoadContext>(file, std::move(*bytes));
    std::unique_ptr<Asset> asset;
    const bool isJson = file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0;
    if (isJson) {
        // A data file may name its own type, which then must fit what was asked for.
        if (const Json* root = context->Root();
            root && root->is_object() && root->contains("type") && (*root)["type"].is_string()) {
            auto t = Types().find((*root)["type"].get<std::string>());
            // An unknown type name is no error here; the factory for the requested type is used
            // instead.
            if (t != Types().end()) {
                asset = t->second();
                if (!isExpected(asset.get())) {
                    Log::Error("assets/" + file + ": is a " + t->first + ", not the asset asked for (" +
                               Readable(expected) + ")");
                    // No failed entry is written, so a later request for the file's real type can
                    // still load it.
                    return nullptr;
                }
            }
        }
    }
    if (!asset && factory) asset = factory();
    if (!asset) {
        Log::Error("assets/" + file + ": cannot make an asset of the expected type (" + Readable(expected) +
                   ")");
        entries_[path] = Entry{nullptr, true};
        return nullptr;
    }
    asset->assetPath_ = path;
    // Taken before ownership moves into the map. It stays valid while nested loads add entries,
    // because the map holds a pointer and the asset itself does not move.
    Asset* raw = asset.get();
    // In the cache before loading, so assets that refer to each other end.
    entries_[path] = Entry{std::move(asset), false};
    bool loaded = false;
    // Load may come back into LoadAny for the assets this one refers to. One that refers back here
    // gets this object from the cache, possibly with its fields not yet read.
    try {
        loaded = raw->Load(*context);
    } catch (const Json::exception& e) {
        // Every reader checks kinds before it reads; this keeps one that does not from
        // taking the game down with it.
        Log::Error("assets/" + file + ": unexpected JSON: " + e.what());
    }
    // Reached after a false result and after a caught exception alike.
    if (!loaded) {
        Log::Error("assets/" + file + ": could not be loaded");
        // Kept alive though failed: an asset that refers back to it may hold it already.
        entries_[path].failed = true;
        return nullptr;
    }
    return raw;
}

}  // namespace Platform
