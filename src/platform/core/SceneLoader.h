#pragma once
// Scene files: {"name": "Game", "nodes": [ node, ... ]} under assets/scenes/.
#include <string>

namespace Platform {

class Scene;

class SceneLoader {
public:
    // Reads the file's nodes into `scene`; their components wake up together, in the
    // scene's execution order. Problems are reported and skipped; false only when the file
    // is missing or not a scene at all.
    static bool LoadInto(const std::string& assetPath, Scene& scene);
};

}  // namespace Platform
