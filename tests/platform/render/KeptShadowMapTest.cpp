// The shadow map that keeps what stands still: shadows stay right once it is no longer
// redrawn, follow what moves, scroll with a travelling camera, and a rebuilt scene replaces
// the kept shadows.
#include "GlTestWindow.h"

#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/StillCasterTracker.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

float MeanLuma(const Image& img, const Camera& camera, const Vec3& world) {
    const Vec3 v = camera.WorldToViewportPoint(world);
    const int cx = static_cast<int>(v.x * static_cast<float>(img.width));
    const int cy = static_cast<int>((1.0f - v.y) * static_cast<float>(img.height));
    float sum = 0;
    int n = 0;
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 3; x <= cx + 3; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) {
                const uint8_t* p = img.At(x, y);
                sum += 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
                ++n;
            }
    return n ? sum / static_cast<float>(n) : 0;
}

PrimitiveMesh Shape(const char* primitive, Vec3 size) {
    PrimitiveMesh p;
    p.primitive = primitive;
    p.size = size;
    return p;
}

// A long ground, a box over it, a camera looking down and a sun from the left: the box's
// shadow falls 2.6 m to its right.
class KeptShadowMapTest : public TestSupport::EngineFixture {
protected:
    KeptShadowMapTest() {
        window_.Attach(engine_);
        Add("Ground", Shape("plane", {40, 0, 200}), &groundMat_, {0, 0, 80});
        box_ = AddBox({0, 2.5f, 0});
        SceneNode* cam = Node("Camera");
        cam->SetPosition({0, 9, -10});
        cam->SetEulerAngles({40, 0, 0});
        camera_ = cam->AddComponent<Camera>();
        SceneNode* sun = Node("Sun");
        sun->SetEulerAngles({50, 90, 0});
        sun->AddComponent<Light>()->shadows = LightShadows::Soft;
    }
    ~KeptShadowMapTest() override { window_.Detach(engine_); }

    MeshRenderer* Add(const char* name, const PrimitiveMesh& shape, Material* material, Vec3 position) {
        SceneNode* n = Node(name);
        n->SetPosition(position);
        auto* r = n->AddComponent<MeshRenderer>();
        r->SetMesh(shape.Get());
        r->SetSharedMaterial(material);
        return r;
    }
    MeshRenderer* AddBox(Vec3 at) { return Add("Box", Shape("box", {2, 2, 2}), &boxMat_, at); }

    void Play(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60.0f);
    }
    int ShadowDraws() { return window_.Renderer().LastStats().shadowDrawCalls; }
    // Whether the ground at `at` (y = 0) lies in a shadow: darker than open ground beside it.
    bool Shadowed(const Image& img, Vec3 at) {
        return MeanLuma(img, *camera_, at) < MeanLuma(img, *camera_, at - Vec3(5.2f, 0, 0)) - 25.0f;
    }
    static Vec3 ShadowOf(Vec3 box) { return {box.x + 2.6f, 0, box.z}; }

    TestSupport::GlTestWindow window_;
    Material groundMat_{"toon", {0.9f, 0.9f, 0.9f, 1}};
    Material boxMat_{"toon", {1, 0.1f, 0.1f, 1}};
    MeshRenderer* box_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(KeptShadowMapTest, AStillCasterKeepsItsShadowOnceTheMapIsNoLongerRedrawn) {
    SR_REQUIRE_GL(window_);
    const Image first = window_.Frame(engine_);
    EXPECT_TRUE(Shadowed(first, ShadowOf(box_->Node().Position())));
    EXPECT_GT(ShadowDraws(), 0);
    Play(StillCasterTracker::kStillFrames + 2);
    for (int i = 0; i < 3; ++i) {
        const Image img = window_.Frame(engine_);
        EXPECT_EQ(ShadowDraws(), 0) << "frame " << i;
        EXPECT_TRUE(Shadowed(img, ShadowOf(box_->Node().Position()))) << "frame " << i;
        if (i == 2) TestSupport::GlTestWindow::Save(img, "kept_shadow_still");
    }
}

TEST_F(KeptShadowMapTest, AMovingCasterShadowFollowsItAndIsKeptWhereItStops) {
    SR_REQUIRE_GL(window_);
    Play(StillCasterTracker::kStillFrames + 2);
    const Vec3 from = box_->Node().Position(), to = from + Vec3(0, 0, 4);
    for (int i = 1; i <= 8; ++i) {
        box_->Node().SetPosition(glm::mix(from, to, static_cast<float>(i) / 8.0f));
        const Image img = window_.Frame(engine_);
        EXPECT_GT(ShadowDraws(), 0) << "step " << i;
        EXPECT_TRUE(Shadowed(img, ShadowOf(box_->Node().Position()))) << "step " << i;
    }
    Play(StillCasterTracker::kStillFramesAfterMoving + 2);
    const Image img = window_.Frame(engine_);
    EXPECT_EQ(ShadowDraws(), 0);
    EXPECT_TRUE(Shadowed(img, ShadowOf(to)));
    EXPECT_FALSE(Shadowed(img, ShadowOf(from)));
}

TEST_F(KeptShadowMapTest, AKeptMovingCasterLeavesNoShadowWhereItWas) {
    SR_REQUIRE_GL(window_);
    Play(StillCasterTracker::kStillFrames + 2);
    // It goes on moving, so the frame's map is only mended where it was and where it goes.
    Vec3 at = box_->Node().Position();
    for (int i = 1; i <= 6; ++i) {
        const Vec3 before = at;
        at += Vec3(0, 0, 3);
        box_->Node().SetPosition(at);
        const Image img = window_.Frame(engine_);
        EXPECT_TRUE(Shadowed(img, ShadowOf(at))) << "step " << i;
        EXPECT_FALSE(Shadowed(img, ShadowOf(before))) << "step " << i;
        if (i == 6) TestSupport::GlTestWindow::Save(img, "kept_shadow_moving");
    }
}

TEST_F(KeptShadowMapTest, MovingCastersFarApartAreEachMendedWhereTheyAre) {
    SR_REQUIRE_GL(window_);
    MeshRenderer* other = AddBox({6, 2.5f, 30});
    Play(StillCasterTracker::kStillFrames + 2);
    // The texels mended in a frame once the casters have moved for a while.
    const auto mended = [&](std::initializer_list<MeshRenderer*> moving) {
        for (int i = 0; i < 4; ++i) {
            for (MeshRenderer* r : moving) r->Node().SetPosition(r->Node().Position() + Vec3(0, 0, 0.1f));
            Play(1);
        }
        return window_.Renderer().LastStats().shadowTexelsMended;
    };
    const int64_t one = mended({box_});
    const int64_t both = mended({box_, other});
    EXPECT_GT(one, 0);
    // Not one rectangle from one to the other, which would be tens of times either's.
    EXPECT_LE(both, 3 * one);
    const Image img = window_.Frame(engine_);
    EXPECT_TRUE(Shadowed(img, ShadowOf(box_->Node().Position())));
    EXPECT_TRUE(Shadowed(img, ShadowOf(other->Node().Position())));
}

TEST_F(KeptShadowMapTest, AMovingCasterLeavesNoShadowBehindWhileTheCameraTravels) {
    SR_REQUIRE_GL(window_);
    // One still box in view from the start, one that comes into it on the way.
    const Vec3 ahead{0, 2.5f, 40}, later{0, 2.5f, 55};
    AddBox(ahead);
    AddBox(later);
    // Past the warm-up, whose last step has the kept map drawn anew.
    for (int i = 0; i < 200 && !window_.Renderer().WarmedUp(); ++i) Play(1);
    Play(StillCasterTracker::kStillFrames + 2);
    // The kept map draws strips as the camera goes, and the box moves along with it.
    for (int i = 1; i <= 60; ++i) {
        camera_->Node().SetPosition(camera_->Node().Position() + Vec3(0, 0, 0.4f));
        box_->Node().SetPosition(box_->Node().Position() + Vec3(0, 0, 0.4f));
        if (i % 10 != 0) {
            Play(1);
            continue;
        }
        const Image img = window_.Frame(engine_);
        const Vec3 at = box_->Node().Position();
        EXPECT_TRUE(Shadowed(img, ShadowOf(at))) << "frame " << i;
        EXPECT_FALSE(Shadowed(img, ShadowOf(at - Vec3(0, 0, 4)))) << "frame " << i;
        EXPECT_TRUE(Shadowed(img, ShadowOf(ahead))) << "frame " << i;
    }
    EXPECT_TRUE(Shadowed(window_.Frame(engine_), ShadowOf(later)));
}

TEST_F(KeptShadowMapTest, ACameraTravellingOverStillCastersScrollsTheKeptMap) {
    SR_REQUIRE_GL(window_);
    const Vec3 ahead{0, 2.5f, 40};
    AddBox(ahead);
    Play(StillCasterTracker::kStillFrames + 2);
    int framesWithoutDraws = 0;
    for (int i = 0; i < 100; ++i) {
        camera_->Node().SetPosition(camera_->Node().Position() + Vec3(0, 0, 0.4f));
        Play(1);
        framesWithoutDraws += ShadowDraws() == 0;
    }
    // Only the strips that come into view are drawn, not the map every frame.
    EXPECT_GT(framesWithoutDraws, 50);
    const Image img = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(img, "kept_shadow_scrolled");
    EXPECT_TRUE(Shadowed(img, ShadowOf(ahead)));
}

TEST_F(KeptShadowMapTest, RebuildingTheSceneRedrawsTheKeptMap) {
    SR_REQUIRE_GL(window_);
    Play(StillCasterTracker::kStillFrames + 2);
    const Vec3 old = box_->Node().Position(), rebuilt = old + Vec3(0, 0, 4);
    engine_.DestroyImmediate(box_->Node());
    box_ = AddBox(rebuilt);
    for (const int frames : {1, StillCasterTracker::kStillFrames + 2}) {
        Play(frames - 1);
        const Image img = window_.Frame(engine_);
        EXPECT_TRUE(Shadowed(img, ShadowOf(rebuilt))) << "after " << frames;
        EXPECT_FALSE(Shadowed(img, ShadowOf(old))) << "after " << frames;
    }
    EXPECT_EQ(ShadowDraws(), 0);
}

TEST(StillCasterTrackerTest, ACasterIsKeptOnceStillAndAnyChangeToAKeptOneSaysTheMapIsOld) {
    StillCasterTracker tracker;
    const int a = 0, b = 0;  // two casters, by address
    const Mat4 here(1.0f), there = glm::translate(Mat4(1.0f), Vec3(1, 0, 0));
    const auto frame = [&](const Mat4& worldA, float dissolveA, bool withB, bool* keptA) {
        tracker.BeginFrame();
        *keptA = tracker.Observe(&a, worldA, &a, 1, dissolveA);
        if (withB) tracker.Observe(&b, here, &b, 1, 0);
        return tracker.EndFrame();
    };
    bool kept = false;
    EXPECT_TRUE(frame(here, 0, true, &kept));  // the first frame has no map yet
    for (int i = 1; i < StillCasterTracker::kStillFrames; ++i) EXPECT_FALSE(frame(here, 0, true, &kept));
    EXPECT_FALSE(kept);
    EXPECT_TRUE(frame(here, 0, true, &kept));  // both become still together: one redraw
    EXPECT_TRUE(kept);
    EXPECT_FALSE(frame(here, 0, true, &kept));

    struct Change {
        const char* what;
        Mat4 world;
        float dissolve;
        bool withB;
    };
    for (const Change& c :
         {Change{"a moves", there, 0, true}, Change{"a starts dissolving", here, 0.5f, true},
          Change{"b goes", here, 0, false}}) {
        SCOPED_TRACE(c.what);
        tracker.Reset();
        for (int i = 0; i <= StillCasterTracker::kStillFrames; ++i) frame(here, 0, true, &kept);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(frame(c.world, c.dissolve, c.withB, &kept));
        EXPECT_FALSE(frame(c.world, c.dissolve, c.withB, &kept));
    }
    // One that has moved waits longer before it is kept again.
    for (int i = 0; i < StillCasterTracker::kStillFrames + 2; ++i) frame(here, 0.5f, true, &kept);
    EXPECT_FALSE(kept);
}

TEST(StillCasterTrackerTest, ANewCasterAtAGoneOnesAddressWaitsAsANewOneNotAsOneThatMoved) {
    StillCasterTracker tracker;
    const int slot = 0;  // the address both casters get in turn
    const Mat4 here(1.0f), there = glm::translate(Mat4(1.0f), Vec3(0, 0, 4));
    const auto frame = [&](const Mat4& world, uint64_t serial, bool* kept) {
        tracker.BeginFrame();
        *kept = tracker.Observe(&slot, world, &slot, 1, 0, serial);
        return tracker.EndFrame();
    };
    bool kept = false;
    for (int i = 0; i <= StillCasterTracker::kStillFrames; ++i) frame(here, 1, &kept);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(frame(there, 2, &kept)) << "the old one's kept shadow must go";
    EXPECT_FALSE(kept);
    for (int i = 1; i < StillCasterTracker::kStillFrames; ++i) frame(there, 2, &kept);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(frame(there, 2, &kept));
    EXPECT_TRUE(kept);
}

}  // namespace
