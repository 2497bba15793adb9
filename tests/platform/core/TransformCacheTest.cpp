// World placement is kept between changes: whatever moves a node or one of its
// ancestors, or moves it elsewhere in the tree, its world values follow at the next read.
#include "platform/core/NodeTemplate.h"
#include "support/EngineFixture.h"

#include <functional>

using namespace Platform;

namespace {

// A chain of three nodes, root, child and grandchild, whose offsets put the grandchild at world
// (1, 0, 2) while nothing is turned or scaled. The tests fill the cached world values, change
// something in the chain and read again; a value left stale shows up as the old placement.
class TransformCacheTest : public TestSupport::EngineFixture {
protected:
    TransformCacheTest() {
        root_ = Node("root");
        child_ = root_->CreateChild("child");
        grandchild_ = child_->CreateChild("grandchild");
        child_->SetLocalPosition({0, 0, 2});
        grandchild_->SetLocalPosition({1, 0, 0});
    }
    // Reads every world value, so the cache is full before the change under test.
    static void ReadAll(const SceneNode& n) {
        (void)n.Position();
        (void)n.Rotation();
        (void)n.LossyScale();
        (void)n.WorldToLocal();
    }
    static void ExpectNear(const Vec3& a, const Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    // Measures the angle between the two turns, so q and -q count as equal.
    static void ExpectNear(const Quat& a, const Quat& b) { EXPECT_LT(Angle(a, b), 0.01f); }

    SceneNode* root_ = nullptr;
    SceneNode* child_ = nullptr;
    SceneNode* grandchild_ = nullptr;
};

TEST_F(TransformCacheTest, ADescendantFollowsEveryChangeOfAnAncestor) {
    // The last three fields are the world values expected at the grandchild, although no case
    // changes the grandchild itself.
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // A quarter turn about y takes +z to +x and +x to -z. Turning the root sends (1, 0, 2) to (2,
    // 0, -1); turning the child moves just the (1, 0, 0) offset, giving (0, 0, 2) + (0, 0, -1) =
    // (0, 0, 1).
    const Quat turn = Euler(0, 90, 0);
    const Case cases[] = {
        {"the root moves",
         [this] {
             root_->SetPosition({5, 0, 0});
         },
         {6, 0, 2},
         Quat(1, 0, 0, 0),
         {1, 1, 1}},
        {"the root turns", [&] { root_->SetRotation(turn); }, {2, 0, -1}, turn, {1, 1, 1}},
        {"the root grows",
         [this] {
             root_->SetLocalScale({2, 2, 2});
         },
         {2, 0, 4},
         Quat(1, 0, 0, 0),
         {2, 2, 2}},
        {"the middle turns locally", [&] { child_->SetLocalRotation(turn); }, {0, 0, 1}, turn, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case, so each expected value starts from the same pose.
        root_->SetPositionAndRotation({0, 0, 0}, Quat(1, 0, 0, 0));
        root_->SetLocalScale({1, 1, 1});
        child_->SetLocalRotation(Quat(1, 0, 0, 0));
        // Without this read the cache could still be dirty from the reset, and a change that fails
        // to invalidate it would go unnoticed.
        ReadAll(*grandchild_);
        c.change();
        ExpectNear(grandchild_->Position(), c.position);
        ExpectNear(grandchild_->Rotation(), c.rotation);
        ExpectNear(grandchild_->LossyScale(), c.scale);
        // The node's own world position must map back to its origin, which exercises the inverse
        // matrix as well as the forward one.
        ExpectNear(grandchild_->InverseTransformPoint(c.position), {0, 0, 0});
        ExpectNear(grandchild_->TransformPoint({0, 0, 0}), c.position);
    }
}

TEST_F(TransformCacheTest, TheWorldMatrixIsTranslateRotateScaleUnderTheParents) {
    root_->SetLocalPosition({3, -1, 2});
    root_->SetLocalRotation(Euler(10, 200, -30));
    // Uneven scale above a turned child produces shear, and the child's -1 mirrors an axis.
    // Position, rotation and scale alone could not express that, so the test compares whole
    // matrices.
    root_->SetLocalScale({2, 0.5f, 1});
    child_->SetLocalRotation(Euler(0, 45, 0));
    child_->SetLocalScale({1, 3, -1});
    grandchild_->SetLocalRotation(Euler(80, 0, 5));
    Mat4 expected(1.0f);
    // Goes from the root down, multiplying on the right, so a point passes through the
    // grandchild's transform first and the root's last. The positions of child and grandchild are
    // the ones set by the fixture.
    for (const SceneNode* n : {root_, child_, grandchild_})
        expected = expected * glm::translate(Mat4(1.0f), n->LocalPosition()) *
                   glm::mat4_cast(n->LocalRotation()) * glm::scale(Mat4(1.0f), n->LocalScale());
    const Mat4& m = grandchild_->LocalToWorld();
    // glm matrices are indexed by column first, then row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], expected[c][r], 1e-5f) << c << "," << r;
}

TEST_F(TransformCacheTest, ReparentingKeepsOrMovesTheWorldPlacementAsAsked) {
    SceneNode* other = Node("other");
    other->SetPositionAndRotation({10, 0, 0}, Euler(0, 180, 0));
    ReadAll(*grandchild_);
    ReadAll(*other);

    // Keeping the world placement rewrites the local one: seen from a parent at (10, 0, 0) turned
    // by 180, world (1, 0, 2) becomes local (9, 0, -2).
    grandchild_->SetParent(other, true);
    ExpectNear(grandchild_->Position(), {1, 0, 2});
    ExpectNear(grandchild_->Rotation(), Quat(1, 0, 0, 0));

    // Now the local values stay and the world ones change: (0, 0, 2) + (9, 0, -2) = (9, 0, 0).
    grandchild_->SetParent(child_, false);
    ExpectNear(grandchild_->Position(), Vec3(0, 0, 2) + grandchild_->LocalPosition());
    // Moving the old parent no longer moves it; moving the new one does.
    const Vec3 before = grandchild_->Position();
    other->SetPosition({-3, 0, 0});
    ExpectNear(grandchild_->Position(), before);
    root_->SetPosition({0, 4, 0});
    ExpectNear(grandchild_->Position(), before + Vec3(0, 4, 0));
}

TEST_F(TransformCacheTest, TheVersionChangesWithAnAncestorAndStaysStillOtherwise) {
    const uint64_t first = grandchild_->TransformVersion();
    // Asking for the version must not advance it, or a caller comparing versions would see a
    // change each time.
    EXPECT_EQ(grandchild_->TransformVersion(), first);
    Node("unrelated")->SetPosition({1, 1, 1});
    EXPECT_EQ(grandchild_->TransformVersion(), first);
    root_->SetRotation(Euler(0, 45, 0));
    // Tested for inequality alone, as the size of the step is no part of the rule.
    EXPECT_NE(grandchild_->TransformVersion(), first);
}

// A turn known ahead of the read, as a spinning decoration hands one to its node.
class FixedTurn : public PendingTurn {
public:
    Quat rotation{1, 0, 0, 0};
    // Mutable because the query is const and still has to count.
    mutable int asked = 0;
    Quat PendingLocalRotation() const override {
        ++asked;
        return rotation;
    }
};

TEST_F(TransformCacheTest, APendingTurnIsWorkedOutOnTheFirstReadAndALaterWriteReplacesIt) {
    // Starts from a full cache, so setting the pending turn has something to invalidate.
    ReadAll(*grandchild_);
    const uint64_t version = grandchild_->TransformVersion();
    FixedTurn turn;
    turn.rotation = Euler(0, 90, 0);
    child_->SetPendingTurn(turn);
    EXPECT_EQ(turn.asked, 0);
    // The version has to move before the rotation is known; a caller that skips work on an equal
    // version would otherwise never read the new turn.
    EXPECT_NE(grandchild_->TransformVersion(), version) << "a pending turn changes the world at once";
    // The child turns a quarter about y, which takes the grandchild's +x offset to -z.
    ExpectNear(grandchild_->Position(), {0, 0, 1});
    ExpectNear(child_->LocalRotation(), Euler(0, 90, 0));
    // Two reads, one through the grandchild and one on the child, share a single evaluation.
    EXPECT_EQ(turn.asked, 1);
    EXPECT_FALSE(child_->HasPendingTurn(turn));

    // Written over before anyone read it: the write stands, the turn is never asked.
    child_->SetPendingTurn(turn);
    child_->SetLocalRotation(Euler(0, 180, 0));
    ExpectNear(child_->Rotation(), Euler(0, 180, 0));
    child_->SetPendingTurn(turn);
    // A world rotation replaces the pending turn just as a local one does. The root is unturned
    // here, so the local result equals the world value given.
    child_->SetRotation(Euler(0, 45, 0));
    ExpectNear(child_->LocalRotation(), Euler(0, 45, 0));
    EXPECT_EQ(turn.asked, 1);

    // A copy of the node takes the turn too.
    turn.rotation = Euler(30, 0, 0);
    child_->SetPendingTurn(turn);
    SceneNode* copy = Instantiate(*child_);
    ExpectNear(copy->LocalRotation(), Euler(30, 0, 0));
}

TEST_F(TransformCacheTest, APendingTurnSetAgainMovesEveryStampSomeoneReadAndGivesTheLatestTurn) {
    FixedTurn turn;
    turn.rotation = Euler(0, 10, 0);
    child_->SetPendingTurn(turn);
    // Reading a stamp does not work out the turn: the count further down is still 1 after these
    // reads and the ones that follow.
    const uint64_t pose = child_->PoseStamp();
    const uint64_t below = grandchild_->PlacementStamp();
    // Set again before the rotation is read, as a spin does every frame.
    turn.rotation = Euler(0, 20, 0);
    child_->SetPendingTurn(turn);
    EXPECT_NE(child_->PoseStamp(), pose) << "the stamp was read, so it moves";
    EXPECT_NE(grandchild_->PlacementStamp(), below) << "and so does the one below, read through it";
    // Set three times with nothing read between: the last turn is the one that stands.
    for (float angle : {30.0f, 40.0f, 90.0f}) {
        turn.rotation = Euler(0, angle, 0);
        child_->SetPendingTurn(turn);
    }
    ExpectNear(grandchild_->Position(), {0, 0, 1});
    EXPECT_EQ(turn.asked, 1);
    // Read and clean, then set again: the world follows.
    turn.rotation = Euler(0, 180, 0);
    child_->SetPendingTurn(turn);
    // Half a turn flips the offset to (-1, 0, 0), added to the child's (0, 0, 2). This covers
    // setting a turn after the previous one was consumed.
    ExpectNear(grandchild_->Position(), {-1, 0, 2});
}

// PlacementStamp ignores the node's own rotation, whereas PoseStamp includes it. For a node below,
// the parent's rotation does matter, because it swings that node's offset around.
TEST_F(TransformCacheTest, AnOwnTurnLeavesThePlacementStampAndEverythingElseMovesIt) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool childPlacementMoves;
    };
    // The cases build on each other without a reset, so each has to differ from the state the one
    // before left behind.
    const Case cases[] = {
        {"child turns", [this] { child_->SetLocalRotation(Euler(0, 30, 0)); }, false},
        {"child turns in world space", [this] { child_->SetRotation(Euler(10, 0, 0)); }, false},
        {"child moves",
         [this] {
             child_->SetLocalPosition({3, 0, 0});
         },
         true},
        {"child scales",
         [this] {
             child_->SetLocalScale({2, 2, 2});
         },
         true},
        {"root turns", [this] { root_->SetLocalRotation(Euler(0, 60, 0)); }, true},
        {"root moves",
         [this] {
             root_->SetPosition({0, 5, 0});
         },
         true},
        {"child changes parent", [this] { child_->SetParent(nullptr); }, true},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, since a stamp is only compared with its value just before the
        // change.
        const uint64_t placement = child_->PlacementStamp();
        const uint64_t pose = child_->PoseStamp();
        const uint64_t below = grandchild_->PlacementStamp();
        c.apply();
        EXPECT_EQ(child_->PlacementStamp() != placement, c.childPlacementMoves) << c.change;
        EXPECT_NE(child_->PoseStamp(), pose) << c.change;
        EXPECT_NE(grandchild_->PlacementStamp(), below) << c.change << ": the grandchild is carried along";
    }
    // Neither a move outside the chain nor a plain read may count as a change.
    const uint64_t still = grandchild_->PoseStamp();
    Node("unrelated")->SetPosition({1, 1, 1});
    (void)grandchild_->Position();
    EXPECT_EQ(grandchild_->PoseStamp(), still);
}

}  // namespace
