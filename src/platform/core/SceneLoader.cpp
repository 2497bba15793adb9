/*
 * Turns a JSON scene file into node trees and hands them to a scene. The path is checked, the file
 * read and parsed, and the trees built while still detached, so a file refused on the way leaves
 * the scene untouched. References are resolved across all the trees before the scene adopts them.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/AssetCache.h"
#include "platform/core/FileSystem.h"
#include "platform/core/JsonFileReader.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"

#include <nlohmann/json.hpp>

namespace Platform {

bool SceneLoader::LoadInto(const std::string& assetPath, Scene& scene) {
    std::string problem;
    if (!FileSystem::IsPlainRelativePath(assetPath, &problem)) {
        Log::Error("scene path '" + FileSystem::Printable(assetPath) + "' is refused: " + problem);
        return false;
    }
    // The extension is optional: "scenes/Game" and "scenes/Game.json" read the same file.
    const std::string file = assetPath.ends_with(".json") ? assetPath : assetPath + ".json";
    const auto bytes = AssetCache::Source().Read(file, &problem);
    if (!bytes) {
        Log::Error(problem == FileSystem::kCannotOpen
                       ? "scene '" + assetPath + "' not found under " + AssetCache::Root()
                       : "assets/" + file + ": " + problem);
        return false;
    }
    JsonFileReader reader("assets/" + file);
    std::string syntaxError;
    const Json json = ParseJson(*bytes, syntaxError);
    if (json.is_discarded()) {
        reader.Error("JSON syntax error: " + syntaxError);
        return false;
    }
    if (!json.is_object() || !json.contains("nodes") || !json["nodes"].is_array()) {
        reader.Error("expected a scene {\"nodes\": [...]}");
        return false;
    }
    std::vector<std::unique_ptr<SceneNode>> nodes;
    reader.PushPath("nodes");
    const Json& list = json["nodes"];
    for (size_t i = 0; i < list.size(); ++i) {
        reader.PushPath("[" + std::to_string(i) + "]");
        // An entry that yields no node is dropped and the rest still load, so positions in nodes
        // can differ from the indices in the file.
        if (auto node = ReadNodeTree(list[i], reader)) nodes.push_back(std::move(node));
        reader.PopPath();
    }
    reader.PopPath();
    std::vector<SceneNode*> roots;
    roots.reserve(nodes.size());
    for (auto& n : nodes) roots.push_back(n.get());
    // Must come before AdoptAll, which wakes the components: they would otherwise start with
    // references still unset. The roots pointers stay valid, as only the owning pointers move.
    reader.ResolveReferences(roots);
    scene.AdoptAll(std::move(nodes));
    return true;
}

}  // namespace Platform
