#pragma once
// Assets by path under assets/ ("materials/red" -> assets/materials/red.json). One object
// per asset for the engine's life, so identity can be compared.
// Resource paths ("StagesInfo", "Stages/" + name) live under assets/Resources/.
// Every file is read through the current AssetSource: the assets folder, or its pack.
#include "platform/core/Asset.h"
#include "platform/core/AssetSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

// What an asset's Load() gets: its file and a reader that reports with file and JSON path.
class AssetLoadContext {
public:
    virtual ~AssetLoadContext() = default;
    virtual const std::string& FilePath() const = 0;
    // The file's path within the assets ("sounds/theme.ogg"), as AssetSource reads it.
    virtual const std::string& EntryPath() const = 0;
    virtual const std::string& Bytes() const = 0;
    // The parsed JSON root, or null (already reported) when the file is not valid JSON.
    virtual const Json* Root() = 0;
    virtual ReadContext& Reader() = 0;
    // Resolves the references deferred so far against the given top-level nodes.
    virtual void ResolveReferences(const std::vector<SceneNode*>& fileRoots) = 0;
    void Error(const std::string& message) { Reader().Error(message); }
};

class AssetCache : public EngineSystem {
public:
    using Factory = std::function<std::unique_ptr<Asset>()>;
    using TypeCheck = bool (*)(const Asset*);

    AssetCache();
    ~AssetCache() override;

    // The assets: a folder, or a pack file made from one (AssetPack; a path that is a
    // file or ends in ".pak", as one inside an Android package does). By default the
    // folder next to the program, else the pack next to it (assets.pak), else the source
    // tree's folder. A pack that cannot be opened is refused with the reason, and the
    // assets stay what they were.
    static bool SetRoot(std::string path, std::string* problem = nullptr);
    // The folder or pack file the assets come from.
    static const std::string& Root();
    static const AssetSource& Source();
    // The path on disk of a file of an assets folder (tests and tools that read files of
    // the source tree directly).
    static std::string FullPath(const std::string& relative);

    template <class T>
    static T* Load(const std::string& path) {
        Factory factory;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            factory = [] { return std::unique_ptr<Asset>(new T()); };
        return static_cast<T*>(Get().LoadAny(
            path, [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; }, factory,
            typeid(T).name()));
    }
    // Registers an asset made in code under a path (tests, generated assets).
    template <class T>
    static T* Add(const std::string& path, std::unique_ptr<T> asset) {
        T* raw = asset.get();
        Get().Insert(path, std::move(asset));
        return raw;
    }
    static bool IsLoaded(const std::string& path);

    static AssetCache& Get() { return Engine::Current().GetSystem<AssetCache>(); }
    Asset* LoadAny(const std::string& path, TypeCheck isExpected, const Factory& factory,
                   const char* expected);
    void Insert(const std::string& path, std::unique_ptr<Asset> asset);

    // Asset types that a JSON file can name with "type"; listed in each module's
    // RegisterTypes function with SR_REGISTER_ASSET.
    static bool RegisterType(const std::string& name, Factory factory);
    template <class T>
    static bool RegisterType(std::string qualifiedName) {
        if (const size_t colon = qualifiedName.rfind("::"); colon != std::string::npos)
            qualifiedName.erase(0, colon + 2);
        return RegisterType(qualifiedName, [] { return std::unique_ptr<Asset>(new T()); });
    }

private:
    struct Entry {
        std::unique_ptr<Asset> asset;
        bool failed = false;
    };
    std::unordered_map<std::string, Entry> entries_;
};

namespace Resources {
template <class T>
T* Load(const std::string& path) {
    return AssetCache::Load<T>("Resources/" + path);
}
}  // namespace Resources

// A text file read as it is (the stage catalogue is JSON text parsed by the game).
class TextAsset : public Asset {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    bool Load(AssetLoadContext& context) override;

private:
    std::string text_;
};

}  // namespace Platform

// A statement inside a module's RegisterTypes function; the type may be written qualified.
#define SR_REGISTER_ASSET(Type) ::Platform::AssetCache::RegisterType<Type>(#Type)
