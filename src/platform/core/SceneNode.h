#pragma once
// A node of the scene tree: name, tag, active flag, transform, children and components.
// The scene owns its nodes and nodes own their children and components; everyone else
// holds Ref<T> handles.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;

// A local rotation that is known but not yet written to its node: the node asks for it the
// first time anything reads its rotation or world placement, so a turn nobody looks at
// costs nothing. Whoever sets one on a node must withdraw it (ResolvePendingTurn) before
// it stops being able to answer.
class PendingTurn {
public:
    virtual Quat PendingLocalRotation() const = 0;

protected:
    ~PendingTurn() = default;
};

// Hears of every change that may move a watched node's world placement (see
// SceneNode::Watch). It must not change the tree while it is told.
class PlacementWatcher {
public:
    virtual void PlacementMayChange(SceneNode& node) = 0;

protected:
    ~PlacementWatcher() = default;
};

class SceneNode : public Object {
public:
    explicit SceneNode(std::string name = "Node");
    ~SceneNode() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The scene it lives in; null for template nodes and detached subtrees.
    Scene* GetScene() const { return scene_; }
    bool IsLive() const { return scene_ != nullptr; }
    bool IsDestroyPending() const { return destroyPending_; }
    // "Root/Child/Grandchild", for error messages.
    std::string Path() const;

    // --- hierarchy -------------------------------------------------------------------
    // Null for a scene's top-level nodes.
    SceneNode* Parent() const;
    // Null parent moves the node to the top level of its scene.
    void SetParent(SceneNode* parent, bool keepWorld = true);
    size_t ChildCount() const { return children_.size(); }
    // Room for `count` children in all, so adding them later allocates nothing for the list.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    SceneNode* Child(size_t i) const { return children_[i].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by relative path ("Body/Slot"), ".." steps up; null if none.
    SceneNode* Find(std::string_view path) const;
    // A new active child (a node of the same scene).
    SceneNode* CreateChild(std::string name);
    // Takes a detached tree as the last child. keepWorld treats the tree's own local
    // placement as a world placement. In a live scene its components wake up now.
    SceneNode* AddChild(std::unique_ptr<SceneNode> child, bool keepWorld = false);
    bool IsChildOf(const SceneNode* ancestor) const;

    // --- transform (left-handed, degrees) ----------------------------------------------
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const {
        if (pendingTurn_) ResolvePendingTurn();
        return localRotation_;
    }
    void SetLocalRotation(const Quat& q);
    // The local rotation becomes `turn`'s answer when first read; a later write replaces it.
    void SetPendingTurn(const PendingTurn& turn);
    // Writes a pending turn now, if there is one.
    void ResolvePendingTurn() const;
    bool HasPendingTurn(const PendingTurn& turn) const { return pendingTurn_ == &turn; }
    Vec3 LocalEulerAngles() const { return ToEuler(LocalRotation()); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // World placement, computed on first use after a change of this node or an ancestor
    // and kept until the next one.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
    // Bumped on every change of this node's or an ancestor's transform.
    uint64_t TransformVersion() const;
    // Stamps that grow with every change, read without bringing the world placement up to
    // date (nor writing a pending turn). PlacementStamp changes when the node's world
    // position, its scale or the space it turns in may have changed: on any change of an
    // ancestor and on any change of this node but its own rotation. PoseStamp changes on
    // those and on its own rotation too.
    uint64_t PlacementStamp() const;
    uint64_t PoseStamp() const { return std::max(PlacementStamp(), OwnTurnStamp()); }
    uint64_t OwnTurnStamp() const {
        turnStampSeen_ = true;
        return turnStamp_;
    }

    // A watcher hears of every move or turn of an ancestor and every move of this node,
    // and of its own turns while a watch asks for them, so it need not ask each frame
    // whether anything changed. One watcher per node; each Watch is undone by one Unwatch
    // with the same ownTurns, and the last takes the watcher away.
    void Watch(PlacementWatcher& watcher, bool ownTurns);
    void Unwatch(bool ownTurns);
    bool IsWatched() const { return watches_ > 0; }

    // A number the UI system keeps on the node to find its record of the node without a
    // lookup; it checks the record is this node's before using it. kNoSlot on a new node.
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    uint32_t UiSlot() const { return uiSlot_; }
    void SetUiSlot(uint32_t slot) const { uiSlot_ = slot; }

    // --- components ------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        c->hooks_ = FrameHooks::Of<T>();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AddComponentByName(const std::string& typeName);
    void AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is attached to this node or removed from it, so a
    // lookup made earlier (see CachedComponent) knows when to look again.
    uint32_t ComponentsVersion() const { return componentsVersion_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && IsLive()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && IsLive()) return;
        GetComponents<T>(out);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneNode* n = this; n; n = n->Parent())
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Engine;
    friend class NodeCopier;

    // This node moved (position, scale or parent), or only turned; both stamp the node and
    // mark its subtree's world placement out of date.
    void MarkTransformDirty();
    void MarkTurned();
    void DirtyWorld();
    void DirtyFromAbove();
    void UpdateWorld() const;
    void RecomputeActiveInHierarchy(std::vector<SceneNode*>* changed);
    std::unique_ptr<SceneNode> DetachFromParent();
    void SetSceneRecursive(Scene* scene);

    // What a move, a turn or a read of the world placement touches, side by side and first:
    // play turns and moves many nodes a frame, and each line they span is a wait.
    SceneNode* parent_ = nullptr;
    mutable const PendingTurn* pendingTurn_ = nullptr;
    PlacementWatcher* watcher_ = nullptr;  // before the components, which may stop watching as they go
    uint64_t moveStamp_ = 0;
    uint64_t turnStamp_ = 0;
    mutable uint64_t placementStamp_ = 0;
    mutable uint64_t placementClock_ = ~uint64_t{0};
    mutable uint64_t transformVersion_ = 1;
    uint16_t watches_ = 0;
    uint16_t turnWatches_ = 0;
    // The world cache; worldDirty_ on a node means its whole subtree is dirty too.
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    // Whether anyone read the turn stamp since it last moved: one nobody saw need not move
    // again for a pending turn that is only replaced.
    mutable bool turnStampSeen_ = true;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Vec3 localPosition_{0, 0, 0};
    mutable Quat localRotation_{1, 0, 0, 0};  // mutable: a pending turn is written when read
    Vec3 localScale_{1, 1, 1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 lossyScale_{1, 1, 1};
    mutable Mat4 localToWorld_{1.0f};
    std::vector<std::unique_ptr<SceneNode>> children_;

    bool destroyPending_ = false;
    bool isSceneRoot_ = false;
    int layer_ = 0;
    mutable uint32_t uiSlot_ = kNoSlot;
    uint32_t componentsVersion_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    mutable Mat4 worldToLocal_{1.0f};
    std::string name_;
    std::string tag_ = "Untagged";
};

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return node_->GetComponentInParent<T>();
}

}  // namespace Platform
