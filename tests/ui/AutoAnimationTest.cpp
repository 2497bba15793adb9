/*
 * Checks the curve-driven animation of a node's position, rotation and scale: its play modes, its
 * ways of starting and how it stops. Make builds a switched-off node with a configured animation;
 * a test adjusts it, switches the node on and steps the engine by 0.1 s frames. A frame shows the
 * pose for the current time and then advances that time, so after n frames the node shows the time
 * of n - 1 steps. Most expected numbers below follow from that lag.
 */
#include "game/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "ui/AutoAnimation.h"

#include <gtest/gtest.h>

using Platform::FloatCurve;
using Platform::Vec3;
using UI::AnimData;
using UI::AutoAnimation;

namespace {

// Steps of 0.1 s (the longest frame the engine takes); the tests pick speeds that make
// round steps of normalised time.
constexpr float kStep = 0.1f;

class AutoAnimationTest : public ::testing::Test {
protected:
    // The node is off while the fields are set, so nothing starts until the test switches it on
    // with the final settings. The position curve runs from 0 to 10 over normalised time 0 to 1,
    // so x reads as ten times the time shown.
    AutoAnimation* Make(AutoAnimation::AnimationMode mode, float speed) {
        node = engine.MainScene().CreateNode("Cloud");
        node->SetActive(false);
        anim = node->AddComponent<AutoAnimation>();
        anim->animationMode = mode;
        anim->speed = speed;
        anim->position.animVector = AnimData::X;
        anim->position.x = FloatCurve::Linear(0, 0, 1, 10);
        return anim;
    }
    // The event hub is shared beyond one engine, so subscriptions left by a test are dropped here,
    // before the engine member is destroyed.
    void TearDown() override { Game::EventManager::ClearAll(); }

    Platform::Engine engine;
    Platform::SceneNode* node = nullptr;
    AutoAnimation* anim = nullptr;
};

TEST_F(AutoAnimationTest, TheDefaultModePlaysOnceInOneSecondAndSwitchesItselfOff) {
    Make(AutoAnimation::AnimationMode::Default, 1);
    node->SetPosition({0, 3, 0});
    node->SetActive(true);
    // The fifth frame shows time 0.4, hence x = 4, although the time has already moved on to 0.5.
    engine.StepFrames(5, kStep);
    EXPECT_NEAR(node->Position().x, 4, 1e-4f);
    EXPECT_FLOAT_EQ(node->Position().y, 3);  // an axis the channel does not drive
    EXPECT_TRUE(anim->isEnabled);
    // Twelve frames in all, enough to show the end pose at time 1 and then switch off; x stays at
    // 10 instead of returning to the start.
    engine.StepFrames(7, kStep);
    EXPECT_FALSE(anim->isEnabled);
    EXPECT_NEAR(node->Position().x, 10, 1e-4f);
}

TEST_F(AutoAnimationTest, PingPongClampsAtEitherEndAndTurnsTheSpeedRound) {
    Make(AutoAnimation::AnimationMode::PingPong, 5.1f);  // 0.51 per frame
    node->SetActive(true);
    engine.StepFrames(2, kStep);  // time 1.02 after the second frame
    EXPECT_NEAR(anim->CurrentTime(), 1.02f, 1e-4f);
    engine.StepFrames(1, kStep);  // clamped to 1, turned round, then stepped back
    EXPECT_NEAR(node->Position().x, 10, 1e-4f);
    EXPECT_FLOAT_EQ(anim->speed, -5.1f);
    EXPECT_NEAR(anim->CurrentTime(), 0.49f, 1e-4f);
    // The step goes below zero, and the next frame clamps it to 0, shows x = 0 and makes the speed
    // positive again.
    engine.StepFrames(1, kStep);  // -0.02
    engine.StepFrames(1, kStep);
    EXPECT_NEAR(node->Position().x, 0, 1e-4f);
    EXPECT_FLOAT_EQ(anim->speed, 5.1f);
}

TEST_F(AutoAnimationTest, LoopCarriesTheOvershootIntoTheNextRound) {
    Make(AutoAnimation::AnimationMode::Loop, 2.5f);  // 0.25 per frame
    node->SetActive(true);
    engine.StepFrames(5, kStep);  // time 1.25 after the fifth frame
    EXPECT_NEAR(anim->CurrentTime(), 1.25f, 1e-4f);
    // Time 1.25 wraps to 0.25 before the pose is taken, so x = 2.5; a restart from zero would show
    // 0.
    engine.StepFrames(1, kStep);
    EXPECT_NEAR(node->Position().x, 2.5f, 1e-4f);
    EXPECT_TRUE(anim->isEnabled);
}

TEST_F(AutoAnimationTest, AdditiveLoopWithRootMotionMovesOnByOneLoopEachRound) {
    // With 0.25 per frame and a curve from 0 to 1, a round adds 1 to the start position of 5. The
    // fifth frame shows time 1, so 5 + 1 = 6. The next four show 0.25, 0.5, 0.75 and 1 on top of
    // 6, ending at 7, and the four after that end at 8.
    Make(AutoAnimation::AnimationMode::AdditiveLoop, 2.5f);
    anim->position.x = FloatCurve::Linear(0, 0, 1, 1);
    anim->applyRootMotion = true;
    node->SetPosition({5, 0, 0});
    node->SetActive(true);
    engine.StepFrames(5, kStep);
    EXPECT_NEAR(node->Position().x, 6, 1e-4f);
    engine.StepFrames(4, kStep);
    EXPECT_NEAR(node->Position().x, 7, 1e-4f);
    engine.StepFrames(4, kStep);
    EXPECT_NEAR(node->Position().x, 8, 1e-4f);
}

// No bits leave the position untouched, separate bits replace just their own axes, and All wins
// over an axis bit set beside it. The curves have a single key, so the frame count does not affect
// the result.
TEST_F(AutoAnimationTest, TheAxisBitsDecideWhatMoves) {
    struct Case {
        int32_t bits;
        Vec3 expected;
    };
    // The node starts at (1, 2, 3); every curve sits at 7 (all), 4 (x), 5 (y) or 6 (z).
    const Case cases[] = {
        {0, {1, 2, 3}},
        {AnimData::X | AnimData::Z, {4, 2, 6}},
        {AnimData::X | AnimData::All, {7, 7, 7}},
        {AnimData::All, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        Make(AutoAnimation::AnimationMode::Loop, 1);
        anim->position.animVector = c.bits;
        anim->position.allAnim = FloatCurve{{0, 7}};
        anim->position.x = FloatCurve{{0, 4}};
        anim->position.y = FloatCurve{{0, 5}};
        anim->position.z = FloatCurve{{0, 6}};
        node->SetPosition({1, 2, 3});
        node->SetActive(true);
        engine.StepFrames(2, kStep);
        EXPECT_EQ(node->Position(), c.expected) << "bits " << c.bits;
    }
}

// The start scale of 2 is multiplied by the curve values: 2 * 2 = 4 and 2 * 3 = 6. The z axis has
// no bit set and becomes 0, unlike a position axis, which keeps its value in the tests above.
TEST_F(AutoAnimationTest, ScaleWithRootMotionMultipliesTheStartScaleAndZeroesAxesItDoesNotDrive) {
    Make(AutoAnimation::AnimationMode::Default, 1);
    anim->position.animVector = 0;
    anim->scale.animVector = AnimData::X | AnimData::Y;
    anim->scale.x = FloatCurve{{0, 2}};
    anim->scale.y = FloatCurve{{0, 3}};
    anim->applyRootMotion = true;
    node->SetLocalScale({2, 2, 2});
    node->SetActive(true);
    engine.StepFrames(1, kStep);
    EXPECT_EQ(node->LocalScale(), Vec3(4, 6, 0));
}

TEST_F(AutoAnimationTest, OnGameStartedWaitsForTheRunAndLetsGoWhenDestroyed) {
    Make(AutoAnimation::AnimationMode::Loop, 1);
    anim->startTime = AutoAnimation::StartTime::OnGameStarted;
    // Subscribers are counted relative to this number, so the test does not depend on the hub
    // being empty.
    const size_t before = Game::EventManager::GameplayStarted.SubscriberCount();
    node->SetActive(true);
    engine.StepFrames(5, kStep);
    EXPECT_EQ(Game::EventManager::GameplayStarted.SubscriberCount(), before + 1);
    EXPECT_FALSE(anim->isEnabled);
    EXPECT_FLOAT_EQ(node->Position().x, 0);
    Game::EventManager::OnGameplayStarted();
    EXPECT_TRUE(anim->isEnabled);
    // Four frames after the event show time 0.3, so x = 3: the frames spent waiting did not
    // advance the animation.
    engine.StepFrames(4, kStep);
    EXPECT_NEAR(node->Position().x, 3, 1e-4f);

    Platform::Destroy(node);
    engine.StepFrames(1, kStep);
    EXPECT_EQ(Game::EventManager::GameplayStarted.SubscriberCount(), before);
}

TEST_F(AutoAnimationTest, ADelayedStartCountsRealTimeAndCanShowTheFirstPoseMeanwhile) {
    Make(AutoAnimation::AnimationMode::Loop, 1);
    anim->position.x = FloatCurve::Linear(0, 5, 1, 10);
    anim->startTime = AutoAnimation::StartTime::OnEnableDelayed;
    anim->startDelay = 0.5f;
    anim->startFirstFrame = true;
    // At a tenth of normal speed, six frames are only 0.06 s of game time but 0.6 s of real time.
    // The 0.5 s delay therefore ends between the fourth and sixth frame only if it is counted in
    // real time.
    Platform::Time::SetTimeScale(0.1f);
    node->SetActive(true);
    EXPECT_FLOAT_EQ(node->Position().x, 5);
    engine.StepFrames(4, kStep);
    EXPECT_FALSE(anim->isEnabled);
    engine.StepFrames(2, kStep);
    EXPECT_TRUE(anim->isEnabled);
    Platform::Time::SetTimeScale(1);
}

TEST_F(AutoAnimationTest, ARandomStartHoldsEvenADefaultStartUntilTheWaitIsOver) {
    Make(AutoAnimation::AnimationMode::Loop, 1);
    anim->randomStart = true;
    // Equal ends make the random wait exactly 0.3 s: still waiting after two frames, over after
    // four.
    anim->startRange = {0.3f, 0.3f};
    node->SetActive(true);
    engine.StepFrames(2, kStep);
    EXPECT_FALSE(anim->isEnabled);
    EXPECT_FLOAT_EQ(node->Position().x, 0);
    engine.StepFrames(2, kStep);
    EXPECT_TRUE(anim->isEnabled);
    engine.StepFrames(2, kStep);
    EXPECT_GT(node->Position().x, 0);
}

TEST_F(AutoAnimationTest, PlayRestartsAtOnceAndAStoredZeroMultiplierBecomesOne) {
    Make(AutoAnimation::AnimationMode::Default, 1);
    anim->speedMultiplier = 0;
    node->SetActive(true);
    engine.StepFrames(12, kStep);
    EXPECT_FALSE(anim->isEnabled);
    EXPECT_FLOAT_EQ(anim->speedMultiplier, 1);
    // Play shows the pose of time 0 and takes one step of 0.1 within the call itself, with no
    // engine step in between.
    anim->Play();
    EXPECT_TRUE(anim->isEnabled);
    EXPECT_FLOAT_EQ(node->Position().x, 0);
    EXPECT_NEAR(anim->CurrentTime(), 0.1f, 1e-5f);
}

TEST_F(AutoAnimationTest, ASpinFromTheStartRotationReadsAsIfWrittenEveryFrameAndStaysWhenItStops) {
    // A quarter turn a second about y from a tilted start, as pickups spin; a child shows
    // where the turn has taken the space it sits in.
    Make(AutoAnimation::AnimationMode::Loop, 0.25f);
    anim->position.animVector = 0;
    anim->applyRootMotion = true;
    anim->rotation.local = true;
    anim->rotation.animVector = AnimData::Y;
    anim->rotation.y = FloatCurve::Linear(0, 0, 1, 360);
    const Platform::Quat start = Platform::Euler(20, 0, 0);
    node->SetLocalRotation(start);
    Platform::SceneNode* child = node->CreateChild("Tip");
    child->SetLocalPosition({0, 0, 1});
    node->SetActive(true);
    // A frame advances 0.025 of a round, or 9 degrees, so frame 12 shows 11 * 9 = 99 degrees. The
    // turn multiplies the start rotation from the left, keeping the tilt and spinning the tilted
    // node about the parent's y axis.
    for (int frame = 1; frame <= 12; ++frame) {
        engine.Step(kStep);
        // The pose of a frame is the one at the time before the frame's step.
        const Platform::Quat expected = Platform::Euler(0, 360 * 0.025f * (frame - 1), 0) * start;
        EXPECT_LT(Platform::Angle(node->LocalRotation(), expected), 0.01f) << "frame " << frame;
        const Vec3 tip = child->Position();
        const Vec3 want = expected * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(tip, want), 0, 1e-4f) << "frame " << frame;
    }
    // Switched off, it leaves the last pose it showed; destroyed, likewise.
    engine.Step(kStep);
    anim->SetEnabled(false);
    const Platform::Quat shown = Platform::Euler(0, 360 * 0.025f * 12, 0) * start;
    EXPECT_LT(Platform::Angle(node->LocalRotation(), shown), 0.01f);
    // Switching it on again continues from the stored time: the next frame shows 13 * 9 = 117
    // degrees, not the start.
    anim->SetEnabled(true);
    engine.Step(kStep);
    Platform::Destroy(anim);
    // Carries out the destruction without running a frame, so the pose checked next is the one
    // left behind.
    engine.ProcessDestroyQueue();
    EXPECT_LT(Platform::Angle(node->LocalRotation(), Platform::Euler(0, 360 * 0.025f * 13, 0) * start),
              0.01f);
}

}  // namespace
