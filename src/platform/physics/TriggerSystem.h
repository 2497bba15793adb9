#pragma once
// Trigger contacts. After the frame's LateUpdate, every collider that moves with a
// KinematicBody is tested against every other running collider; a pair that touches now
// and did not touch in the last pass is an entry, and both sides hear of it once:
// OnTriggerEnter(other) is called on every running component of each collider's node (the
// fixed side first). A pair that separates and touches again is a new entry; so is one
// whose collider was switched off and on again.
//
// Callbacks may change the tree. A pair whose collider an earlier callback switched off
// or destroyed is skipped; within a pair, the second side still hears of the entry when
// the first side's callback switched its own collider off (a pickup hiding itself), but
// not when it destroyed it.
//
// World shapes are cached per collider and recomputed only when its node's transform or
// its own shape fields change, so a frame costs one bounds test per moving collider and
// fixed collider, plus an exact test for the few whose bounds meet. A ball whose node only
// turns (a spinning pickup) keeps a reach that no turn of its node can leave, and is placed
// exactly only when a moving collider comes within that reach: the contacts found are the
// same, and nobody has to work out where the turned node now is. Collider nodes tell the
// system when they or their ancestors move (and when a box's node turns), so a pass
// visits only those, the moving colliders and each collider's own shape fields.
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/WorldShape.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Platform {

class Collider;
class KinematicBody;
class SceneNode;

class TriggerSystem : public EngineSystem, private PlacementWatcher {
public:
    TriggerSystem() = default;
    ~TriggerSystem() override;

    void OnFrame(FramePhase phase) override;

    // One contact pass now: what the frame runs after LateUpdate.
    void DetectContacts();

    size_t ColliderCount() const { return colliders_.size(); }
    // Pairs touching as of the last pass.
    size_t ContactCount() const { return touching_.size(); }
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class KinematicBody;

    struct PairKey {
        uint64_t a = 0, b = 0;  // the two colliders' handles, the smaller first
        auto operator<=>(const PairKey&) const = default;
    };
    struct Found {
        PairKey key;
        uint32_t first, second;  // slots; the first is reported first
    };
    struct Entry {
        Ref<Collider> first;
        Ref<Collider> second;
        uint64_t firstOrder = 0, secondOrder = 0;  // registration order of each side
    };
    struct LocalShape {
        Vec3 center{0};
        Vec3 size{0};
    };
    // What a box's axes and extents were made from: its node's first three columns and its
    // size. A box whose node only moved since (the shoe along a straight) keeps them.
    struct BoxFrame {
        Vec3 columns[3]{Vec3(0), Vec3(0), Vec3(0)};
        Vec3 size{0};
        bool valid = false;
    };
    // The box the broad phase compares: a ball's reach where only that is kept, else the
    // exact shape's bounds. Kept apart from the shapes, so a pass reads them in one run.
    struct Bounds {
        Vec3 min{0};
        Vec3 max{0};
        bool Overlap(const Vec3& otherMin, const Vec3& otherMax) const {
            return min.x <= otherMax.x && otherMin.x <= max.x && min.y <= otherMax.y && otherMin.y <= max.y &&
                   min.z <= otherMax.z && otherMin.z <= max.z;
        }
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void BodiesChanged() { bodiesDirty_ = true; }
    static uint64_t HandleKey(const Collider& collider);
    static bool IsDoomed(const SceneNode* node);

    void PlacementMayChange(SceneNode& node) override;
    void RefreshBodies();
    void RefreshChanged();
    void RefreshShape(size_t slot);
    void PlaceExactly(size_t slot);
    // A fixed ball is first compared by its reach, then placed exactly if it has moved or
    // turned since it last was; anything else by its exact shape.
    bool MeetsExactly(const WorldShape& shape, size_t slot);
    static LocalShape ReadLocalShape(const Collider& collider);
    // Compared bit for bit: cheaper than six float tests, and a field that holds NaN is
    // not taken for a change on every pass.
    static bool SameShape(const LocalShape& a, const LocalShape& b);
    static bool FieldsMatch(const Collider& collider, const LocalShape& kept);
    void RefreshNodeIndex();
    static PairKey KeyOf(const Collider& a, const Collider& b);
    void Dispatch();
    void Notify(const Ref<Collider>& self, const Ref<Collider>& other);

    // Per registered collider, by slot.
    std::vector<Collider*> colliders_;
    std::vector<SceneNode*> nodes_;
    std::vector<uint64_t> placements_;  // node placement stamp the reach was made at
    std::vector<uint64_t> poses_;       // node pose stamp the exact shape was made at
    std::vector<LocalShape> locals_;    // shape fields the shapes were made from
    std::vector<WorldShape> shapes_;    // exact, where exact_ says so
    std::vector<WorldShape> reaches_;   // balls only: bounds of every turn of the node
    std::vector<BoxFrame> boxFrames_;   // boxes only: what shapes_ was made from
    std::vector<Bounds> broad_;
    std::vector<uint8_t> exact_;
    std::vector<uint8_t> reachOnly_;  // a ball without a body: kept as a reach
    std::vector<KinematicBody*> bodies_;
    std::vector<uint64_t> sequence_;  // registration order, so entries are reported in a fixed order

    std::vector<uint32_t> moving_;     // slots of colliders with a body
    std::vector<SceneNode*> changed_;  // nodes that told of a change since the last pass
    // Every slot by its node's address, to find the slots of the nodes that told.
    std::vector<std::pair<const SceneNode*, uint32_t>> nodeIndex_;
    bool nodeIndexDirty_ = true;
    bool allChanged_ = false;
    bool bodiesDirty_ = false;
    bool movingDirty_ = false;
    uint64_t nextSequence_ = 0;

    std::vector<PairKey> touching_;  // sorted
    std::vector<Found> found_;       // this pass
    std::vector<Entry> entries_;
    std::vector<Ref<Component>> receivers_;
    bool dispatching_ = false;
};

}  // namespace Platform
