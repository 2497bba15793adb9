/*
 * Loads a node tree from JSON into a template and makes copies of such trees. A copy runs in two
 * passes: the first builds nodes and fresh components and records which copy stands for which
 * source, the second copies the reflected fields and uses that record to redirect references. The
 * Instantiate functions differ in how they place the copy, but each finishes it while it is
 * detached and then hands ownership to a parent or a scene.
 */
#include "platform/core/NodeTemplate.h"

#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFileReader.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

#include <unordered_map>

namespace Platform {

NodeTemplate::NodeTemplate() = default;
NodeTemplate::~NodeTemplate() = default;
NodeTemplate::NodeTemplate(std::unique_ptr<SceneNode> root) : root_(std::move(root)) {}

bool NodeTemplate::Load(AssetLoadContext& context) {
    const Json* json = context.Root();
    if (!json) return false;
    auto* reader = dynamic_cast<JsonFileReader*>(&context.Reader());
    if (!reader) return false;
    root_ = ReadNodeTree(*json, *reader);
    if (!root_) return false;
    // Has to wait for the whole tree: a reference read from an early node may name one that is
    // built later.
    reader->ResolveReferences({root_.get()});
    return true;
}

// The engine's friend that copies node internals.
class NodeCopier : public CopyContext {
public:
    // An object outside the copied tree has no entry and is returned as it is, so a reference to
    // it stays shared with the source.
    Object* Remap(Object* source) override {
        auto it = map_.find(source);
        return it == map_.end() ? source : it->second;
    }

    std::unique_ptr<SceneNode> Copy(const SceneNode& source) {
        map_.reserve(64);
        auto root = CopyStructure(source);
        // Fields wait until the copied nodes and components have their entries in map_; otherwise
        // a reference to a later sibling would still point into the source tree.
        for (auto& [from, to] : components_)
            CopyFields(
                to, from, [](void* o, FieldVisitor& v) { static_cast<Component*>(o)->Reflect(v); }, *this);
        return root;
    }

private:
    std::unique_ptr<SceneNode> CopyStructure(const SceneNode& src) {
        auto node = std::make_unique<SceneNode>(src.name_);
        map_[const_cast<SceneNode*>(&src)] = node.get();
        node->tag_ = src.tag_;
        node->layer_ = src.layer_;
        node->activeSelf_ = src.activeSelf_;
        node->activeInHierarchy_ = src.activeSelf_;
        node->localPosition_ = src.localPosition_;
        node->localRotation_ = src.LocalRotation();
        node->localScale_ = src.localScale_;
        node->components_.reserve(src.components_.size());
        for (auto& c : src.components_) {
            std::unique_ptr<Component> copy = ComponentRegistry::CreateLike(*c);
            if (!copy) {
                Log::Error("Instantiate: component '" + c->TypeName() + "' on '" + src.Path() +
                           "' cannot be copied (its type is not registered)");
                continue;
            }
            copy->enabled_ = c->enabled_;
            map_[c.get()] = copy.get();
            components_.emplace_back(c.get(), copy.get());
            node->AttachComponent(std::move(copy));
        }
        node->children_.reserve(src.children_.size());
        for (auto& child : src.children_) node->AddChild(CopyStructure(*child), false);
        return node;
    }

    std::unordered_map<Object*, Object*> map_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

std::unique_ptr<SceneNode> CopyNodeTree(const SceneNode& source) {
    NodeCopier copier;
    return copier.Copy(source);
}

SceneNode* Instantiate(const SceneNode& source, SceneNode* parent, bool keepWorld) {
    // The copy is complete before it is attached, so parent may lie inside source without the copy
    // containing itself.
    std::unique_ptr<SceneNode> copy = CopyNodeTree(source);
    if (parent) {
        if (!parent->IsLive()) {
            Log::Error("Instantiate: parent '" + parent->Path() + "' is not in a scene");
            return nullptr;
        }
        // The template's own placement is a world placement when keepWorld is asked for.
        return parent->AddChild(std::move(copy), keepWorld);
    }
    // Without a parent, a live source gets its copy in its own scene, while a template, which is
    // in none, goes to the main scene.
    Scene& scene = source.IsLive() ? *source.GetScene() : Engine::Current().MainScene();
    return scene.Adopt(std::move(copy));
}

SceneNode* Instantiate(const NodeTemplate& tpl, SceneNode* parent, bool keepWorld) {
    if (!tpl.Root()) {
        Log::Error("Instantiate: template '" + tpl.AssetPath() + "' is empty");
        return nullptr;
    }
    return Instantiate(*tpl.Root(), parent, keepWorld);
}

SceneNode* Instantiate(const NodeTemplate& tpl, const Vec3& position, const Quat& rotation,
                       SceneNode* parent) {
    if (!tpl.Root()) {
        Log::Error("Instantiate: template '" + tpl.AssetPath() + "' is empty");
        return nullptr;
    }
    // Placed before it wakes, so Awake and OnEnable already see the final pose.
    std::unique_ptr<SceneNode> copy = CopyNodeTree(*tpl.Root());
    SceneNode* raw = copy.get();
    if (parent) {
        // position and rotation are world values, so they are turned into the parent's space
        // first: under a parent turned 90 degrees about y, a wanted turn of 90 about y becomes a
        // local turn of 0.
        raw->SetLocalPosition(parent->InverseTransformPoint(position));
        raw->SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
        return parent->AddChild(std::move(copy), false);
    }
    raw->SetLocalPosition(position);
    raw->SetLocalRotation(rotation);
    return Engine::Current().MainScene().Adopt(std::move(copy));
}

}  // namespace Platform
