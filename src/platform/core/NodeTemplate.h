#pragma once
// Object templates: node trees loaded once, kept outside every scene and never awake, and
// copied into the scene with Instantiate.
#include "platform/core/Asset.h"
#include "platform/core/Math.h"

#include <memory>

namespace Platform {

class SceneNode;

class NodeTemplate : public Asset {
public:
    NodeTemplate();
    ~NodeTemplate() override;
    // A template made in code (tests, generated content); takes the detached tree.
    explicit NodeTemplate(std::unique_ptr<SceneNode> root);

    SceneNode* Root() const { return root_.get(); }
    bool Load(AssetLoadContext& context) override;

private:
    std::unique_ptr<SceneNode> root_;
};

// A deep copy of a node tree: nodes, components and their reflected fields. References
// inside the copied tree point at the copies; references outside stay as they are.
// Nothing in the copy wakes up: it is detached until it is given a parent.
std::unique_ptr<SceneNode> CopyNodeTree(const SceneNode& source);

// Copies a template (or any node) into the scene. With a parent, the copy keeps its local
// placement under that parent unless keepWorld says to keep the template's placement as a
// world placement. Awake and OnEnable of the copy run inside the call.
SceneNode* Instantiate(const NodeTemplate& tpl, SceneNode* parent = nullptr, bool keepWorld = false);
SceneNode* Instantiate(const SceneNode& source, SceneNode* parent = nullptr, bool keepWorld = false);
SceneNode* Instantiate(const NodeTemplate& tpl, const Vec3& position, const Quat& rotation,
                       SceneNode* parent = nullptr);

}  // namespace Platform
