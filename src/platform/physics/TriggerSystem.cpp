#include "platform/physics/TriggerSystem.h"

#include "platform/core/SceneNode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Platform {

TriggerSystem::~TriggerSystem() {
    for (Collider* c : colliders_) {
        c->Node().Unwatch(c->GetShape() == Collider::Shape::Box);
        c->system_ = nullptr;
        c->slot_ = -1;
    }
}

void TriggerSystem::OnFrame(FramePhase phase) {
    if (phase == FramePhase::LateUpdate) DetectContacts();
}

// --- registration ------------------------------------------------------------------------

void TriggerSystem::Register(Collider& collider) {
    collider.system_ = this;
    collider.slot_ = static_cast<int32_t>(colliders_.size());
    colliders_.push_back(&collider);
    nodes_.push_back(&collider.Node());
    // No stamp is above the clock, so the shape is made on the next pass.
    placements_.push_back(~uint64_t{0});
    poses_.push_back(~uint64_t{0});
    locals_.push_back(ReadLocalShape(collider));
    shapes_.emplace_back();
    reaches_.emplace_back();
    boxFrames_.emplace_back();
    broad_.emplace_back();
    exact_.push_back(0);
    bodies_.push_back(collider.AttachedBody());
    reachOnly_.push_back(collider.GetShape() == Collider::Shape::Sphere && !bodies_.back());
    sequence_.push_back(++nextSequence_);
    movingDirty_ = true;
    nodeIndexDirty_ = true;
    // A ball's own turns leave its reach as it is; a box turns with its node.
    SceneNode& node = collider.Node();
    node.Watch(*this, collider.GetShape() == Collider::Shape::Box);
    PlacementMayChange(node);
}

void TriggerSystem::Unregister(Collider& collider) {
    const auto slot = static_cast<size_t>(collider.slot_);
    const size_t last = colliders_.size() - 1;
    if (slot != last) {
        colliders_[slot] = colliders_[last];
        nodes_[slot] = nodes_[last];
        placements_[slot] = placements_[last];
        poses_[slot] = poses_[last];
        locals_[slot] = locals_[last];
        shapes_[slot] = shapes_[last];
        reaches_[slot] = reaches_[last];
        boxFrames_[slot] = boxFrames_[last];
        broad_[slot] = broad_[last];
        exact_[slot] = exact_[last];
        reachOnly_[slot] = reachOnly_[last];
        bodies_[slot] = bodies_[last];
        sequence_[slot] = sequence_[last];
        colliders_[slot]->slot_ = static_cast<int32_t>(slot);
    }
    colliders_.pop_back();
    nodes_.pop_back();
    placements_.pop_back();
    poses_.pop_back();
    locals_.pop_back();
    shapes_.pop_back();
    reaches_.pop_back();
    boxFrames_.pop_back();
    broad_.pop_back();
    exact_.pop_back();
    reachOnly_.pop_back();
    bodies_.pop_back();
    sequence_.pop_back();
    collider.system_ = nullptr;
    collider.slot_ = -1;
    movingDirty_ = true;
    nodeIndexDirty_ = true;
    SceneNode& node = collider.Node();
    node.Unwatch(collider.GetShape() == Collider::Shape::Box);
    if (!node.IsWatched()) std::erase(changed_, &node);
    // Whatever it touched, it touches no more: switched on again inside a trigger, it enters anew.
    const uint64_t key = HandleKey(collider);
    std::erase_if(touching_, [key](const PairKey& p) { return p.a == key || p.b == key; });
}

void TriggerSystem::RefreshBodies() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        bodies_[i] = colliders_[i]->AttachedBody();
        reachOnly_[i] = colliders_[i]->GetShape() == Collider::Shape::Sphere && !bodies_[i];
        // Made anew: a slot that changes between a reach and an exact shape keeps the right bounds.
        placements_[i] = poses_[i] = ~uint64_t{0};
    }
    bodiesDirty_ = false;
    movingDirty_ = true;
    allChanged_ = true;
}

void TriggerSystem::PlacementMayChange(SceneNode& node) {
    if (allChanged_ || (!changed_.empty() && changed_.back() == &node)) return;
    // Told far more often than there are colliders (steps without passes): refresh them all.
    if (changed_.size() >= 4 * colliders_.size() + 64) {
        allChanged_ = true;
        changed_.clear();
        return;
    }
    changed_.push_back(&node);
}

void TriggerSystem::RefreshNodeIndex() {
    nodeIndex_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i) nodeIndex_.emplace_back(nodes_[i], static_cast<uint32_t>(i));
    std::sort(nodeIndex_.begin(), nodeIndex_.end());
    nodeIndexDirty_ = false;
}

void TriggerSystem::RefreshChanged() {
    const size_t count = colliders_.size();
    if (allChanged_) {
        for (size_t i = 0; i < count; ++i) RefreshShape(i);
        allChanged_ = false;
        changed_.clear();
        return;
    }
    for (const uint32_t m : moving_) RefreshShape(m);
    // The few nodes that told of a change find their slots by address.
    if (!changed_.empty()) {
        if (nodeIndexDirty_) RefreshNodeIndex();
        std::sort(changed_.begin(), changed_.end());
        changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
        auto from = nodeIndex_.begin();
        for (const SceneNode* node : changed_) {
            from = std::lower_bound(from, nodeIndex_.end(), node,
                                    [](const auto& entry, const SceneNode* n) { return entry.first < n; });
            // A moving collider was refreshed above, and nothing changed since.
            for (; from != nodeIndex_.end() && from->first == node; ++from)
                if (!bodies_[from->second]) RefreshShape(from->second);
        }
        changed_.clear();
    }
    // Shape fields are public and tell nobody when they change, so each is looked at; the
    // colliders lie all over the heap, so they are asked for a few slots early.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(&colliders_[i + kAhead]->center);
        if (!FieldsMatch(*colliders_[i], locals_[i])) RefreshShape(i);
    }
}

// --- shapes --------------------------------------------------------------------------------

bool TriggerSystem::SameShape(const LocalShape& a, const LocalShape& b) {
    static_assert(sizeof(LocalShape) == 6 * sizeof(float), "no padding between the fields");
    return std::memcmp(&a, &b, sizeof(LocalShape)) == 0;
}

bool TriggerSystem::FieldsMatch(const Collider& collider, const LocalShape& kept) {
    // Straight from the collider's own fields: a shape copied out first would be stored in
    // pieces and read back whole, which the processor cannot hand on and waits for.
    if (std::memcmp(&collider.center, &kept.center, sizeof(Vec3)) != 0) return false;
    if (collider.GetShape() == Collider::Shape::Box)
        return std::memcmp(&static_cast<const BoxCollider&>(collider).size, &kept.size, sizeof(Vec3)) == 0;
    return std::memcmp(&static_cast<const SphereCollider&>(collider).radius, &kept.size.x, sizeof(float)) ==
           0;
}

TriggerSystem::LocalShape TriggerSystem::ReadLocalShape(const Collider& collider) {
    if (collider.GetShape() == Collider::Shape::Box)
        return {collider.center, static_cast<const BoxCollider&>(collider).size};
    return {collider.center, Vec3(static_cast<const SphereCollider&>(collider).radius, 0, 0)};
}

namespace {
// A ball around the node's origin that holds the collider's ball whatever the node's own
// rotation: a turn keeps the origin and the scale the node gives, and the parent's matrix
// stretches no length by more than its Frobenius norm. The margin covers rounding.
WorldShape ReachOf(const SceneNode& node, const Vec3& center, float radius) {
    float stretch = 1;
    if (const SceneNode* parent = node.Parent()) {
        const Mat4& p = parent->LocalToWorld();
        stretch = std::sqrt(glm::dot(Vec3(p[0]), Vec3(p[0])) + glm::dot(Vec3(p[1]), Vec3(p[1])) +
                            glm::dot(Vec3(p[2]), Vec3(p[2])));
    }
    const Vec3 scale = glm::abs(node.LocalScale());
    const float own = glm::length(scale * center) + std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    const float reach = stretch * own * 1.01f + 1e-3f;
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = node.Position();
    s.radius = reach;
    s.boundsMin = s.center - Vec3(reach);
    s.boundsMax = s.center + Vec3(reach);
    return s;
}
}  // namespace

void TriggerSystem::RefreshShape(size_t slot) {
    const SceneNode& node = *nodes_[slot];
    const LocalShape local = ReadLocalShape(*colliders_[slot]);
    if (reachOnly_[slot]) {
        const uint64_t placement = node.PlacementStamp();
        if (placement == placements_[slot] && SameShape(local, locals_[slot])) return;
        placements_[slot] = placement;
        locals_[slot] = local;
        // Reading the world placement keeps the way down to the node clean, so that the
        // next change above it is told again (see SceneNode::DirtyWorld).
        reaches_[slot] = ReachOf(node, local.center, local.size.x);
        broad_[slot] = {reaches_[slot].boundsMin, reaches_[slot].boundsMax};
        // Placed exactly only when a moving collider comes near (MeetsExactly).
        exact_[slot] = 0;
        return;
    }
    if (node.PoseStamp() == poses_[slot] && SameShape(local, locals_[slot])) return;
    locals_[slot] = local;
    PlaceExactly(slot);
}

bool TriggerSystem::MeetsExactly(const WorldShape& shape, size_t slot) {
    if (!reachOnly_[slot]) return shape.BoundsOverlap(shapes_[slot]);
    if (!shape.BoundsOverlap(reaches_[slot])) return false;
    if (!exact_[slot] || poses_[slot] != nodes_[slot]->PoseStamp()) PlaceExactly(slot);
    return shape.BoundsOverlap(shapes_[slot]);
}

void TriggerSystem::PlaceExactly(size_t slot) {
    const SceneNode& node = *nodes_[slot];
    const LocalShape& local = locals_[slot];
    const Mat4& m = node.LocalToWorld();
    poses_[slot] = node.PoseStamp();
    if (colliders_[slot]->GetShape() == Collider::Shape::Box) {
        BoxFrame now;
        for (int i = 0; i < 3; ++i) now.columns[i] = Vec3(m[i]);
        now.size = local.size;
        BoxFrame& kept = boxFrames_[slot];
        static_assert(offsetof(BoxFrame, valid) == 12 * sizeof(float), "no padding between the floats");
        // Bit for bit, like the shape fields: the same bits give the same axes and extents.
        if (kept.valid && std::memcmp(&kept, &now, 12 * sizeof(float)) == 0) {
            shapes_[slot] = WorldShape::MovedBox(shapes_[slot], m, local.center);
        } else {
            shapes_[slot] = WorldShape::Box(m, local.center, local.size);
            kept = now;
            kept.valid = true;
        }
    } else {
        shapes_[slot] = WorldShape::Sphere(m, local.center, local.size.x);
    }
    exact_[slot] = 1;
    if (!reachOnly_[slot]) broad_[slot] = {shapes_[slot].boundsMin, shapes_[slot].boundsMax};
}

// --- pairs ---------------------------------------------------------------------------------

uint64_t TriggerSystem::HandleKey(const Collider& collider) {
    const ObjectHandle h = collider.Handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

TriggerSystem::PairKey TriggerSystem::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t ka = HandleKey(a);
    const uint64_t kb = HandleKey(b);
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

bool TriggerSystem::IsDoomed(const SceneNode* node) {
    for (; node; node = node->Parent())
        if (node->IsDestroyPending()) return true;
    return false;
}

bool TriggerSystem::AreTouching(const Collider& a, const Collider& b) const {
    return std::binary_search(touching_.begin(), touching_.end(), KeyOf(a, b));
}

void TriggerSystem::DetectContacts() {
    // Callbacks may move things and switch colliders, but contacts are not re-tested
    // until the next pass.
    if (dispatching_) return;
    if (bodiesDirty_) RefreshBodies();
    if (movingDirty_) {
        moving_.clear();
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i]) moving_.push_back(static_cast<uint32_t>(i));
        movingDirty_ = false;
    }
    RefreshChanged();
    const size_t count = colliders_.size();

    found_.clear();
    for (const uint32_t m : moving_) {
        const WorldShape& shape = shapes_[m];
        const KinematicBody* body = bodies_[m];
        for (size_t j = 0; j < count; ++j) {
            // The broad boxes lie side by side: most slots end here without a look at more.
            if (!broad_[j].Overlap(shape.boundsMin, shape.boundsMax)) continue;
            const KinematicBody* otherBody = bodies_[j];
            // Colliders of one body never meet; two bodies meet once, from the lower slot.
            if (otherBody == body || (otherBody && j < m)) continue;
            if (!MeetsExactly(shape, j)) continue;
            if (!colliders_[m]->isTrigger && !colliders_[j]->isTrigger) continue;
            if (!shape.Overlaps(shapes_[j])) continue;
            if (IsDoomed(nodes_[m]) || IsDoomed(nodes_[j])) continue;
            // The fixed side hears first; between two bodies, the older collider.
            const auto other = static_cast<uint32_t>(j);
            const bool otherFirst = !otherBody || sequence_[j] < sequence_[m];
            found_.push_back(
                {KeyOf(*colliders_[m], *colliders_[j]), otherFirst ? other : m, otherFirst ? m : other});
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });

    entries_.clear();
    size_t t = 0;
    for (const Found& f : found_) {
        while (t < touching_.size() && touching_[t] < f.key) ++t;
        if (t < touching_.size() && touching_[t] == f.key) continue;
        entries_.push_back(
            {colliders_[f.first], colliders_[f.second], sequence_[f.first], sequence_[f.second]});
    }
    touching_.clear();
    for (const Found& f : found_) touching_.push_back(f.key);

    if (entries_.empty()) return;
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        return x.firstOrder != y.firstOrder ? x.firstOrder < y.firstOrder : x.secondOrder < y.secondOrder;
    });
    Dispatch();
}

// --- callbacks -----------------------------------------------------------------------------

void TriggerSystem::Dispatch() {
    dispatching_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry entry = entries_[i];
        // A collider switched off by an earlier callback of this pass takes part in
        // nothing; once a pair's turn has come, both sides hear of it.
        const Collider* a = entry.first.Get();
        const Collider* b = entry.second.Get();
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        Notify(entry.first, entry.second);
        Notify(entry.second, entry.first);
    }
    entries_.clear();
    dispatching_ = false;
}

void TriggerSystem::Notify(const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* collider = self.Get();
    if (!collider || !collider->IsActiveAndEnabled() || !other) return;
    // Handles, because a callback may add, remove or destroy components of this node.
    receivers_.clear();
    for (auto& c : collider->Node().Components()) receivers_.emplace_back(c.get());
    for (const Ref<Component>& receiver : receivers_) {
        Collider* o = other.Get();
        if (!o) return;
        Component* c = receiver.Get();
        if (c && c->IsActiveAndEnabled()) c->OnTriggerEnter(*o);
    }
}

}  // namespace Platform
