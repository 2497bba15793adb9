/*
 * Checks how a CameraBrain picks one of several virtual cameras and carries its pose and lens over
 * to the real camera. MakeCamera sets up the candidates, and a test then changes priorities,
 * targets or gains and steps the engine. Most tests run one frame first, because the first live
 * camera is taken as a cut and only later changes can blend. Positions are read from the real
 * camera's node, so they show the result after blending, damping and noise.
 */
#include "platform/anim/CameraBrain.h"
#include "platform/anim/CameraNoise.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/anim/VirtualCameraRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// A blend of one second lasts 60 of these steps, so 30 steps are its midpoint.
constexpr float kFrame = 1.0f / 60;

class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = engine.MainScene().CreateNode("Main Camera");
        brain = camera->AddComponent<CameraBrain>();
    }
    // The order of the calls matters: among equal priorities the camera made last wins.
    VirtualCamera* MakeCamera(const char* name, Vec3 at, int priority) {
        SceneNode* n = engine.MainScene().CreateNode(name);
        n->SetPosition(at);
        auto* vc = n->AddComponent<VirtualCamera>();
        vc->priority = priority;
        return vc;
    }
    // Shorthand for tests whose cameras differ along x alone.
    float X() const { return camera->Position().x; }

    Engine engine;
    SceneNode* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TheHighestPriorityIsShownAndEqualPrioritiesGoToTheLatestRaised) {
    MakeCamera("A", {0, 0, 0}, 10);
    VirtualCamera* b = MakeCamera("B", {10, 0, 0}, 11);
    VirtualCamera* c = MakeCamera("C", {20, 0, 0}, 9);
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_FLOAT_EQ(X(), 10);  // the first live camera is a cut

    // With no blend, the switches below are complete within a single frame.
    brain->defaultBlendTime = 0;
    // This ties C with B at 11. C wins because its priority was raised later.
    c->priority = 11;
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    // The live camera switched off hands over to the best of the rest.
    c->SetEnabled(false);
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

TEST_F(CameraBrainTest, WhereNothingDrawsTheLiveCameraIsChosenButNothingMoves) {
    VirtualCameraRegistry::Get().SetTracking(false);
    SceneNode* target = engine.MainScene().CreateNode("Target");
    VirtualCamera* a = MakeCamera("A", {0, 0, 0}, 10);
    a->follow = target;
    // It has the same priority as A but was made later, so it is the live one at first.
    VirtualCamera* b = MakeCamera("B", {10, 0, 0}, 10);
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // A raised priority still makes a camera live, with a blend, as when tracking.
    a->priority = 11;
    target->SetPosition({5, 5, 5});
    // The blend has begun, but neither the target's move nor the blend may reach a node while
    // tracking is off.
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(camera->Position(), Vec3(0)) << "the real camera stays put";
    EXPECT_EQ(a->Node().Position(), Vec3(0)) << "and so do the virtual ones";
}

TEST_F(CameraBrainTest, ABlendOfOneSecondEasesAndIsHalfWayAtHalfASecond) {
    MakeCamera("Start", {0, 0, 0}, 10);
    VirtualCamera* game = MakeCamera("Game", {10, 0, 0}, 9);
    // This frame makes Start live. Without it Game would be the first live camera and would be cut
    // to, leaving no blend to measure.
    engine.StepFrames(1, kFrame);
    ASSERT_FLOAT_EQ(X(), 0);

    brain->defaultBlendTime = 1;
    game->priority = 11;
    // At a quarter of the blend the easing 3t² - 2t³ gives 0.1875 - 0.03125 = 0.15625, where a
    // linear blend would give 0.25.
    engine.StepFrames(15, kFrame);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(X(), 10 * 0.15625f, 1e-3f);  // slow out of the start: eased, not linear
    engine.StepFrames(15, kFrame);
    EXPECT_NEAR(X(), 5, 1e-3f);
    engine.StepFrames(30, kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(CameraBrainTest, TheLensBlendsWithThePoseAndReachesTheRealCamera) {
    auto* lens = camera->AddComponent<Camera>();
    VirtualCamera* near = MakeCamera("Near", {0, 0, 0}, 10);
    VirtualCamera* far = MakeCamera("Far", {0, 0, 0}, 9);
    near->lens.farClipPlane = 100;
    far->lens.farClipPlane = 200;
    far->lens.fieldOfView = 40;
    engine.StepFrames(1, kFrame);
    EXPECT_FLOAT_EQ(lens->farClipPlane, 100);
    far->priority = 11;
    // The blend time is not set in this test, so the midpoint after 30 frames relies on the
    // brain's default of one second. The far plane is then halfway between 100 and 200, and a view
    // angle of 50 lies midway between 40 and the lens's default of 60.
    engine.StepFrames(30, kFrame);
    EXPECT_NEAR(lens->farClipPlane, 150, 0.01f);
    EXPECT_NEAR(lens->fieldOfView, 50, 0.01f);
}

TEST_F(CameraBrainTest, ABlendTimeOfZeroIsACut) {
    MakeCamera("Finish", {0, 0, 0}, 10);
    VirtualCamera* start = MakeCamera("Start", {10, 0, 0}, 9);
    engine.StepFrames(1, kFrame);
    brain->defaultBlendTime = 0;
    start->priority = 11;
    engine.StepFrames(1, kFrame);
    // The flag must be clear in the very frame of the switch, so a blend of zero length may not
    // count as running.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(CameraBrainTest, ANewLiveCameraDuringABlendStartsFromThePictureOnScreen) {
    VirtualCamera* a = MakeCamera("A", {0, 0, 0}, 10);
    VirtualCamera* b = MakeCamera("B", {10, 0, 0}, 9);
    VirtualCamera* c = MakeCamera("C", {0, 10, 0}, 8);
    engine.StepFrames(1, kFrame);
    b->priority = 11;
    engine.StepFrames(30, kFrame);
    const Vec3 before = camera->Position();
    // The picture is now near x = 5, halfway to B. Starting the new blend from B itself would make
    // it jump by 5 units.
    c->priority = 12;
    engine.StepFrames(1, kFrame);
    // The new blend also eases in: its first frame covers less than a thousandth of the way to C,
    // about 0.01 units, well below the limit.
    EXPECT_LT(glm::length(camera->Position() - before), 0.05f);
    // With the frame before, this makes 61, one more than the blend needs.
    engine.StepFrames(60, kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    EXPECT_NEAR(camera->Position().y, 10, 1e-4f);
    (void)a;
}

TEST_F(CameraBrainTest, AFollowingCameraKeepsItsOffsetInTheTargetsAxesAndAimsAtTheLookAt) {
    SceneNode* shoe = engine.MainScene().CreateNode("Tracker");
    shoe->SetRotation(Euler(0, 90, 0));  // running along +x
    VirtualCamera* vc = MakeCamera("Game", {0, 0, 0}, 10);
    vc->follow = shoe;
    vc->lookAt = shoe;
    // Turned with the target by 90 degrees about y, the offset (0, 3, -6) becomes (-6, 3, 0).
    vc->followOffset = {0, 3, -6};
    engine.StepFrames(1, kFrame);
    // Behind a shoe that faces +x is at -x.
    EXPECT_NEAR(camera->Position().x, -6, 1e-4f);
    EXPECT_NEAR(camera->Position().y, 3, 1e-4f);
    const Vec3 towardShoe = glm::normalize(shoe->Position() - camera->Position());
    EXPECT_NEAR(glm::dot(camera->Forward(), towardShoe), 1, 1e-4f);
}

TEST_F(CameraBrainTest, DampingTrailsTheTargetButANewTargetIsTakenAtOnce) {
    SceneNode* first = engine.MainScene().CreateNode("First");
    VirtualCamera* vc = MakeCamera("Game", {0, 0, 0}, 10);
    vc->follow = first;
    // In world axes the target's rotation has no influence on the offset, so the x axis shows the
    // damping alone.
    vc->bindingMode = VirtualCamera::BindingMode::World;
    vc->followOffset = {0, 0, 0};
    vc->damping = {1, 0, 0};
    engine.StepFrames(1, kFrame);
    first->SetPosition({10, 10, 0});
    engine.StepFrames(30, kFrame);
    EXPECT_GT(X(), 5);  // half a second closes 90% of the gap
    EXPECT_LT(X(), 9.8f);
    EXPECT_FLOAT_EQ(camera->Position().y, 10);  // an undamped axis is rigid
    // If half a second leaves a tenth of the gap, the 1.5 s since the move leave a thousandth:
    // 0.01 of the 10 units, inside the tolerance.
    engine.StepFrames(60, kFrame);
    EXPECT_NEAR(X(), 10, 0.02f);

    SceneNode* second = engine.MainScene().CreateNode("Second");
    second->SetPosition({-50, 0, 0});
    vc->follow = second;
    engine.StepFrames(1, kFrame);
    // The same damping would have left x near 10 after one frame. A change of target skips it, so
    // the camera does not sweep across the scene.
    EXPECT_FLOAT_EQ(X(), -50);
}

// Tracking that would give the same pose again is skipped, and the nodes stay as they are;
// a camera still trailing its target must not be taken for one at rest.
TEST_F(CameraBrainTest, ACameraAtRestLeavesTheNodesAloneButATrailingOneClosesInEveryFrame) {
    SceneNode* shoe = engine.MainScene().CreateNode("Shoe");
    VirtualCamera* rigid = MakeCamera("Start", {0, 0, 0}, 10);
    rigid->follow = shoe;
    rigid->lookAt = shoe;
    VirtualCamera* trailing = MakeCamera("Game", {0, 0, 0}, 9);
    trailing->follow = shoe;
    trailing->lookAt = shoe;
    trailing->damping = {0.5f, 0.5f, 0.5f};
    trailing->lookAtDamping = 0.3f;
    // Two frames let the cameras take up their first poses before the versions are noted.
    engine.StepFrames(2, kFrame);
    const uint64_t rigidVersion = rigid->Node().TransformVersion();
    const uint64_t cameraVersion = camera->TransformVersion();
    engine.StepFrames(5, kFrame);
    // The version tells whether the transform was written at all, which comparing positions could
    // not show if the same pose were set again.
    EXPECT_EQ(rigid->Node().TransformVersion(), rigidVersion);
    EXPECT_EQ(camera->TransformVersion(), cameraVersion);

    shoe->SetPosition({2, 0, 10});  // a jump, then it stands
    // The plain sum holds because the shoe is not rotated.
    const Vec3 place = Vec3(2, 0, 10) + rigid->followOffset;
    float gap = glm::length(trailing->Node().Position() - place);
    for (int i = 0; i < 40; ++i) {
        engine.StepFrames(1, kFrame);
        const float now = glm::length(trailing->Node().Position() - place);
        // The gap must shrink in each of the 40 frames. The trailing camera is not the live one
        // here, so it has to be tracked in the background as well.
        ASSERT_LT(now, gap) << "frame " << i;
        gap = now;
        EXPECT_LT(glm::length(rigid->Node().Position() - place), 1e-5f);
        EXPECT_LT(glm::length(camera->Position() - place), 1e-5f);
    }
}

TEST_F(CameraBrainTest, NoiseShakesThePictureOnlyWhileItsAmplitudeGainIsAboveZero) {
    VirtualCamera* vc = MakeCamera("Game", {1, 2, 3}, 10);
    vc->Node().SetRotation(Euler(10, 20, 0));
    auto* noise = vc->Node().AddComponent<CameraNoise>();
    noise->amplitudeGain = 0;
    const Vec3 pose = vc->Node().Position();
    const Quat turn = vc->Node().Rotation();
    for (int i = 0; i < 30; ++i) {
        engine.StepFrames(1, kFrame);
        // Exact equality is meant: at a gain of zero the noise may not add even a rounding error.
        ASSERT_EQ(camera->Position(), pose);
        ASSERT_EQ(camera->Rotation(), turn);
    }
    noise->amplitudeGain = 1;
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        engine.StepFrames(1, kFrame);
        // The largest turn over half a second is kept, because a shake can swing back close to the
        // rest pose in any single frame.
        moved = std::max(moved, Angle(camera->Rotation(), turn));
    }
    EXPECT_GT(moved, 0.3f);
    // The shake is drawn around the pose; it never moves the virtual camera itself.
    EXPECT_EQ(vc->Node().Position(), pose);
    // The shake must end with the next frame and may not fade out.
    noise->amplitudeGain = 0;
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(camera->Rotation(), turn);
}

}  // namespace
