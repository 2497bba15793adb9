#pragma once
// A scene: a named set of top-level nodes. Scenes can be loaded side by side.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneNode;
class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return engine_; }

    // A new active top-level node.
    SceneNode* CreateNode(std::string name);
    // Adopts a detached subtree as a top-level node; its components wake up now.
    SceneNode* Adopt(std::unique_ptr<SceneNode> node);
    // Adopts several trees and wakes their components in one pass, so execution order
    // holds across all of them.
    void AdoptAll(std::vector<std::unique_ptr<SceneNode>> nodes);
    size_t RootCount() const;
    SceneNode* Root(size_t i) const;
    // A node by path from the top level ("Canvas/Menu/Play"); null if none.
    SceneNode* Find(std::string_view path) const;
    // The hidden node above all top-level nodes.
    SceneNode& Container() { return *container_; }

    // Tears every node down now, with OnDisable/OnDestroy.
    void Clear();

private:
    Engine& engine_;
    std::string name_;
    std::unique_ptr<SceneNode> container_;
};

}  // namespace Platform
