// World placement is kept between changes: whatever moves a node or one of its
// ancestors, or moves it elsewhere in the tree, its world values follow at the next read.
#include "support/EngineFixture.h"

#include <functional>

using namespace Platform;

namespace {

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
    static void ExpectNear(const Quat& a, const Quat& b) { EXPECT_LT(Angle(a, b), 0.01f); }

    SceneNode* root_ = nullptr;
    SceneNode* child_ = nullptr;
    SceneNode* grandchild_ = nullptr;
};

TEST_F(TransformCacheTest, ADescendantFollowsEveryChangeOfAnAncestor) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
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
        root_->SetPositionAndRotation({0, 0, 0}, Quat(1, 0, 0, 0));
        root_->SetLocalScale({1, 1, 1});
        child_->SetLocalRotation(Quat(1, 0, 0, 0));
        ReadAll(*grandchild_);
        c.change();
        ExpectNear(grandchild_->Position(), c.position);
        ExpectNear(grandchild_->Rotation(), c.rotation);
        ExpectNear(grandchild_->LossyScale(), c.scale);
        ExpectNear(grandchild_->InverseTransformPoint(c.position), {0, 0, 0});
        ExpectNear(grandchild_->TransformPoint({0, 0, 0}), c.position);
    }
}

TEST_F(TransformCacheTest, TheWorldMatrixIsTranslateRotateScaleUnderTheParents) {
    root_->SetLocalPosition({3, -1, 2});
    root_->SetLocalRotation(Euler(10, 200, -30));
    root_->SetLocalScale({2, 0.5f, 1});
    child_->SetLocalRotation(Euler(0, 45, 0));
    child_->SetLocalScale({1, 3, -1});
    grandchild_->SetLocalRotation(Euler(80, 0, 5));
    Mat4 expected(1.0f);
    for (const SceneNode* n : {root_, child_, grandchild_})
        expected = expected * glm::translate(Mat4(1.0f), n->LocalPosition()) *
                   glm::mat4_cast(n->LocalRotation()) * glm::scale(Mat4(1.0f), n->LocalScale());
    const Mat4& m = grandchild_->LocalToWorld();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], expected[c][r], 1e-5f) << c << "," << r;
}

TEST_F(TransformCacheTest, ReparentingKeepsOrMovesTheWorldPlacementAsAsked) {
    SceneNode* other = Node("other");
    other->SetPositionAndRotation({10, 0, 0}, Euler(0, 180, 0));
    ReadAll(*grandchild_);
    ReadAll(*other);

    grandchild_->SetParent(other, true);
    ExpectNear(grandchild_->Position(), {1, 0, 2});
    ExpectNear(grandchild_->Rotation(), Quat(1, 0, 0, 0));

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
    EXPECT_EQ(grandchild_->TransformVersion(), first);
    Node("unrelated")->SetPosition({1, 1, 1});
    EXPECT_EQ(grandchild_->TransformVersion(), first);
    root_->SetRotation(Euler(0, 45, 0));
    EXPECT_NE(grandchild_->TransformVersion(), first);
}

}  // namespace
