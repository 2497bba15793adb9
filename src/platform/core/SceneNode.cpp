/*
 * Implements a tree of nodes in which each parent owns its children, with cached world transforms
 * and attached components. Setters write local values, stamp the change from one global clock,
 * tell the watcher and mark the subtree dirty; the world matrix, rotation and scale are worked out
 * only when next read, parents first. Structural and active changes go through the engine's
 * refresh when the node is live, and otherwise just recompute the active flags. The caches, clock
 * and flags are shared without locking, so one tree belongs to one thread at a time.
 */
#include "platform/core/SceneNode.h"

#include "platform/core/Assert.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace Platform {

SceneNode::SceneNode(std::string name) : name_(std::move(name)) {}

SceneNode::~SceneNode() {
    // Components go before the children, so a component's destructor still sees its node whole.
    components_.clear();
    children_.clear();
}

void SceneNode::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (IsLive())
        scene_->GetEngine().RefreshSubtree(*this);
    else
        RecomputeActiveInHierarchy(nullptr);
}

// Sets this node before its children, since each child reads its parent's flag. With a list given,
// only nodes whose flag flipped are added, parents ahead of children; null just updates the flags.
void SceneNode::RecomputeActiveInHierarchy(std::vector<SceneNode*>* changed) {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive;
    if (changed && now != activeInHierarchy_) changed->push_back(this);
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RecomputeActiveInHierarchy(changed);
}

std::string SceneNode::Path() const {
    std::vector<const SceneNode*> chain;
    // Stops below the hidden scene container, so a path starts at the top-level node, as in
    // "Canvas/Menu/Play".
    for (const SceneNode* n = this; n && !n->isSceneRoot_; n = n->parent_) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path;
}

SceneNode* SceneNode::Parent() const {
    return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr;
}

// Starts at the parent, so a node does not count as its own child.
bool SceneNode::IsChildOf(const SceneNode* ancestor) const {
    for (const SceneNode* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// Passes ownership to the caller, or returns null for a node without a parent. The scene pointer,
// active flags and world cache are left as they were, and the caller has to bring them up to date.
std::unique_ptr<SceneNode> SceneNode::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<SceneNode> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void SceneNode::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorld) {
    // Without this check a node could end up owned by its own descendant, cutting the whole loop
    // off from the tree.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("SetParent: '" + Path() + "' cannot become a child of itself or of its own child");
        return;
    }
    // A null parent means the top level of the node's own scene.
    SceneNode* target = parent ? parent : (scene_ ? &scene_->Container() : nullptr);
    if (!target) {
        Log::Error("SetParent: '" + Path() + "' is outside any scene and needs a parent");
        return;
    }
    if (target == parent_) return;
    if (!parent_) {
        Log::Error("SetParent: '" + Path() + "' is a template root and cannot be moved");
        return;
    }
    // The world pose has to be read before the move, while the old parent still defines it.
    // Rotation() also settles a pending turn, which would otherwise replace the rotation written
    // below.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasLive = IsLive();

    std::unique_ptr<SceneNode> self = DetachFromParent();
    target->children_.push_back(std::move(self));
    parent_ = target;
    if (keepWorld) {
        // For a target at x = 2 with scale 2 and no rotation, a world x of 5 becomes a local x of
        // (5 - 2) / 2 = 1.5.
        localPosition_ = target->InverseTransformPoint(worldPos);
        localRotation_ = glm::normalize(glm::inverse(target->Rotation()) * worldRot);
        // World scale 6 under a parent scale of 2 gives 3. An axis the parent flattens to 0 gets 0
        // rather than a division by zero.
        const Vec3 ps = target->LossyScale();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    worldDirty_ = false;  // force the walk below to mark the subtree
    MarkTransformDirty();
    if (scene_ != target->scene_) SetSceneRecursive(target->scene_);
    if (IsLive() || wasLive) {
        // A node that was live may have moved to a place without a scene, so its engine can't be
        // reached through scene_ then.
        Engine& engine = IsLive() ? scene_->GetEngine() : Engine::Current();
        engine.RefreshSubtree(*this);
    } else {
        RecomputeActiveInHierarchy(nullptr);
    }
}

int SceneNode::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneNode::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    // The index is the final position, counted after the node is taken out. In A B C D, moving A
    // to 2 leaves B C D and then gives B C A D; an index of 99 is clamped to 3.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<SceneNode> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

// Walks one path part at a time. Empty parts and "." are skipped, so "Menu//Play" equals
// "Menu/Play" and an empty path returns this node. Among siblings of the same name the first wins,
// and ".." above the topmost node gives null.
SceneNode* SceneNode::Find(std::string_view path) const {
    const SceneNode* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            node = node->parent_;
            continue;
        }
        const SceneNode* next = nullptr;
        for (auto& child : node->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        node = next;
    }
    return const_cast<SceneNode*>(node);
}

SceneNode* SceneNode::CreateChild(std::string name) {
    auto child = std::make_unique<SceneNode>(std::move(name));
    SceneNode* raw = child.get();
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    // The new node has no components to wake, so setting its flag is enough and the engine isn't
    // involved.
    raw->RecomputeActiveInHierarchy(nullptr);
    return raw;
}

SceneNode* SceneNode::AddChild(std::unique_ptr<SceneNode> child, bool keepWorld) {
    SceneNode* raw = child.get();
    // With keepWorld these local values are restored as the world pose, which is right for a child
    // that had no parent. Its local scale is not adjusted, so this node's scale still applies to
    // it.
    const Vec3 pos = raw->localPosition_;
    const Quat rot = raw->LocalRotation();
    child->parent_ = this;
    children_.push_back(std::move(child));
    raw->SetSceneRecursive(scene_);
    raw->worldDirty_ = false;
    raw->MarkTransformDirty();
    if (keepWorld) {
        raw->SetPosition(pos);
        raw->SetRotation(rot);
    }
    if (IsLive())
        scene_->GetEngine().RefreshSubtree(*raw);
    else
        raw->RecomputeActiveInHierarchy(nullptr);
    return raw;
}

// --- transform -----------------------------------------------------------------------

namespace {
// One clock for every node, so a stamp taken from any node of a chain compares with any other.
uint64_t g_transformStamp = 0;
}  // namespace

void SceneNode::MarkTransformDirty() {
    moveStamp_ = ++g_transformStamp;
    if (watcher_) watcher_->PlacementMayChange(*this);
    DirtyWorld();
}

// Turns have their own stamp, and this node's watcher hears of them only if a watch asked for own
// turns. Children are always told through DirtyWorld when it walks on, since a parent's turn moves
// them.
void SceneNode::MarkTurned() {
    turnStamp_ = ++g_transformStamp;
    turnStampSeen_ = false;
    if (turnWatches_ > 0) watcher_->PlacementMayChange(*this);
    DirtyWorld();
}

void SceneNode::DirtyWorld() {
    // A dirty node's descendants are dirty too, so the walk can stop early. A watched node
    // below one is told when that one became dirty; a watcher that reads its node's world
    // placement after each change keeps the way down to it clean for the next.
    if (worldDirty_) return;
    worldDirty_ = true;
    // Counts changes from clean to dirty, not writes: three moves with no read between them add
    // one.
    ++transformVersion_;
    for (auto& child : children_) child->DirtyFromAbove();
}

void SceneNode::DirtyFromAbove() {
    // Told before the early stop: a node left dirty by its own turn still hears of its parent's.
    if (watcher_) watcher_->PlacementMayChange(*this);
    DirtyWorld();
}

// Watches are counted, so one watcher may register several times. The watcher is not owned and
// must stay alive until the last Unwatch; each Unwatch needs the ownTurns value of its Watch, or
// turnWatches_ drifts.
void SceneNode::Watch(PlacementWatcher& watcher, bool ownTurns) {
    SR_ASSERT(!watcher_ || watcher_ == &watcher, "a node has one placement watcher");
    watcher_ = &watcher;
    ++watches_;
    if (ownTurns) ++turnWatches_;
}

void SceneNode::Unwatch(bool ownTurns) {
    SR_ASSERT(watches_ > 0 && (!ownTurns || turnWatches_ > 0), "Unwatch without a Watch");
    if (ownTurns && turnWatches_ > 0) --turnWatches_;
    if (watches_ > 0 && --watches_ == 0) watcher_ = nullptr;
}

uint64_t SceneNode::PlacementStamp() const {
    // Kept until the clock moves, so siblings asked in turn walk their shared ancestors once.
    if (placementClock_ != g_transformStamp) {
        // The node's own turn is left out, as turning in place does not move its origin, while the
        // parent's PoseStamp is taken in.
        placementStamp_ = parent_ ? std::max(moveStamp_, parent_->PoseStamp()) : moveStamp_;
        placementClock_ = g_transformStamp;
    }
    return placementStamp_;
}

void SceneNode::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkTransformDirty();
}
void SceneNode::SetLocalRotation(const Quat& q) {
    // Drops a turn not yet read, which would otherwise overwrite this rotation at the next
    // UpdateWorld.
    pendingTurn_ = nullptr;
    localRotation_ = glm::normalize(q);
    MarkTurned();
}

void SceneNode::SetPendingTurn(const PendingTurn& turn) {
    // The same turn, still unread, the world placement still out of date and the stamp
    // unseen since the last one (a spin nothing looks at): marking again would tell nobody
    // anything, so a spinning pickup costs its node no write.
    if (pendingTurn_ == &turn && worldDirty_ && !turnStampSeen_ && turnWatches_ == 0) return;
    // Only the address is kept, so the turn must outlive its reading or the next rotation write
    // that clears it.
    pendingTurn_ = &turn;
    MarkTurned();
}

void SceneNode::ResolvePendingTurn() const {
    if (!pendingTurn_) return;
    const PendingTurn* turn = pendingTurn_;
    // Cleared before the call, so a turn that asks this node for its rotation does not come back
    // here endlessly.
    pendingTurn_ = nullptr;
    // Already marked when it was set: the same value a write then would have left.
    localRotation_ = glm::normalize(turn->PendingLocalRotation());
}
void SceneNode::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkTransformDirty();
}

void SceneNode::UpdateWorld() const {
    // Must precede the matrix, which is built from localRotation_.
    if (pendingTurn_) ResolvePendingTurn();
    // Translate * rotate * scale, written out: the rotation's columns scaled, then the
    // position. The same matrix as the three products, for a third of the work.
    const glm::mat3 rotation = glm::mat3_cast(localRotation_);
    const Mat4 local(Vec4(rotation[0] * localScale_.x, 0), Vec4(rotation[1] * localScale_.y, 0),
                     Vec4(rotation[2] * localScale_.z, 0), Vec4(localPosition_, 1));
    if (parent_) {
        localToWorld_ = parent_->LocalToWorld() * local;
        worldRotation_ = parent_->Rotation() * localRotation_;
        // Multiplied axis by axis, so 2 under a parent of 3 gives 6; skew from a turned child
        // under an uneven scale shows only in the matrix.
        lossyScale_ = parent_->LossyScale() * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    // Cleared only after the parent calls above have brought the ancestors up to date. This keeps
    // the rule that lets DirtyWorld stop early.
    worldDirty_ = false;
    inverseDirty_ = true;
}

const Mat4& SceneNode::LocalToWorld() const {
    if (worldDirty_) UpdateWorld();
    return localToWorld_;
}

Mat4 SceneNode::WorldToLocal() const {
    if (worldDirty_) UpdateWorld();
    // The inverse has its own flag, so nodes read only from local to world never pay for it.
    if (inverseDirty_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

uint64_t SceneNode::TransformVersion() const {
    // Cleans the node first, so the next change raises the version. On a node left dirty,
    // DirtyWorld would return early and the caller would miss that change.
    LocalToWorld();
    return transformVersion_;
}

Vec3 SceneNode::Position() const {
    return Vec3(LocalToWorld()[3]);
}

void SceneNode::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkTransformDirty();
}

Quat SceneNode::Rotation() const {
    if (worldDirty_) UpdateWorld();
    return worldRotation_;
}

void SceneNode::SetRotation(const Quat& q) {
    pendingTurn_ = nullptr;
    // World rotation is parent times local, so the parent's is undone on the left: 120 degrees
    // under a parent at 90 about the same axis leaves 30.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
    MarkTurned();
}

void SceneNode::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both writes of SetPosition and SetRotation, with the node marked and its watcher told
    // once (cameras do this every frame).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    pendingTurn_ = nullptr;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
    moveStamp_ = ++g_transformStamp;
    turnStamp_ = ++g_transformStamp;
    turnStampSeen_ = false;
    // Told whatever turnWatches_ says, because the position was written too.
    if (watcher_) watcher_->PlacementMayChange(*this);
    DirtyWorld();
}

Vec3 SceneNode::LossyScale() const {
    if (worldDirty_) UpdateWorld();
    return lossyScale_;
}

Vec3 SceneNode::TransformPoint(const Vec3& p) const {
    return Vec3(LocalToWorld() * Vec4(p, 1.0f));
}
Vec3 SceneNode::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocal() * Vec4(p, 1.0f));
}

// --- components ------------------------------------------------------------------------

Component* SceneNode::AddComponentByName(const std::string& typeName) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("AddComponent: unknown component type '" + typeName + "' on '" + Path() + "'");
        return nullptr;
    }
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

void SceneNode::AttachComponent(std::unique_ptr<Component> c) {
    c->node_ = this;
    c->order_ = c->ExecutionOrder();
    c->sequence_ = ComponentRegistry::NextSequence();
    // A null name or 0xFF hooks means not filled in yet; values already present are kept.
    if (!c->typeName_) c->typeName_ = &ComponentRegistry::NameOf(*c);
    if (c->hooks_ == 0xFF) c->hooks_ = ComponentRegistry::FrameHooksOf(*c);
    Component& ref = *c;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    // On a node that isn't live the component just waits; it is picked up when the tree is adopted
    // and its subtree refreshed.
    if (IsLive()) scene_->GetEngine().RefreshComponent(ref);
}

}  // namespace Platform
