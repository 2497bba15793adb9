/*
 * Keeps a scene's top-level nodes as children of one hidden container node, which it alone owns.
 * Adding a tree links it to the container, hands it the scene pointer and marks its transforms,
 * and only then lets the engine refresh it, so components start on a node that is fully in place.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"

namespace Platform {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    container_ = std::make_unique<SceneNode>("<" + name_ + ">");
    container_->isSceneRoot_ = true;
    container_->scene_ = this;
}

Scene::~Scene() {
    Clear();
}

SceneNode* Scene::CreateNode(std::string name) {
    return Adopt(std::make_unique<SceneNode>(std::move(name)));
}

SceneNode* Scene::Adopt(std::unique_ptr<SceneNode> node) {
    SceneNode* raw = node.get();
    node->parent_ = container_.get();
    container_->children_.push_back(std::move(node));
    raw->SetSceneRecursive(this);
    raw->MarkTransformDirty();
    engine_.RefreshSubtree(*raw);
    return raw;
}

void Scene::AdoptAll(std::vector<std::unique_ptr<SceneNode>> nodes) {
    // Plain pointers are collected because the loop moves ownership out of nodes, and the refresh
    // must wait until the last tree is linked.
    std::vector<SceneNode*> raw;
    for (auto& node : nodes) {
        raw.push_back(node.get());
        node->parent_ = container_.get();
        node->SetSceneRecursive(this);
        node->MarkTransformDirty();
        container_->children_.push_back(std::move(node));
    }
    engine_.RefreshSubtrees(raw);
}

size_t Scene::RootCount() const {
    return container_->children_.size();
}
SceneNode* Scene::Root(size_t i) const {
    return container_->children_[i].get();
}
SceneNode* Scene::Find(std::string_view path) const {
    return container_->Find(path);
}

// The loop ends only because each DestroyImmediate takes its node out of the container.
void Scene::Clear() {
    while (!container_->children_.empty()) engine_.DestroyImmediate(*container_->children_.back());
}

}  // namespace Platform
