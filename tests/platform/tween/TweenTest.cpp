// Single tweens: time, start values, loops, turns, hops and shakes.
#include "TweenFixture.h"

#include "platform/core/SceneNode.h"

using namespace Platform;
using TweenTesting::kStep;
using TweenTesting::TweenFixture;

namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndRealTimeOnesDoNot) {
    struct Case {
        float timeScale;
        bool realTime;
        float seconds;
        float expected;
    };
    // Expected is seconds times the scale, or plain seconds in real time, and never more than 1: 2
    // s at half speed just reaches the end.
    const Case cases[] = {
        {1, false, 0.5f, 0.5f},   {0.5f, false, 1, 0.5f}, {0.5f, false, 2, 1},
        {0.5f, true, 0.5f, 0.5f}, {0, false, 1, 0},       {0, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.timeScale) + (c.realTime ? " real" : " scaled"));
        Time::SetTimeScale(c.timeScale);
        float value = 0;
        // A linear run from 0 to 1 in 1 s makes the value equal to the time the tween has seen.
        Tweens::FromTo([&](float v) { value = v; }, 0, 1, 1).SetEase(Ease::Linear).SetUpdate(c.realTime);
        Play(c.seconds);
        EXPECT_FLOAT_EQ(value, c.expected);
        // The setter holds a reference to this pass's value, so a tween still waiting at scale 0
        // must not live into the next pass.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, RealTimeDelayedCallsComeWhileTheGameStandsStill) {
    Time::SetTimeScale(0);
    int real = 0, scaled = 0;
    // The returned object is dropped at once and the call still comes, so nobody has to hold on to
    // it.
    DelayedCall(
        3, [&] { ++real; }, true);
    DelayedCall(3, [&] { ++scaled; });
    // 2.9375 s stops just short of the 3 s, and the single step after it brings the call due.
    Play(2.9375f);
    EXPECT_EQ(real, 0);
    Play(kStep);
    EXPECT_EQ(real, 1);
    Play(10);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1);
    // The scaled call still has its full 3 s to wait, since none of the frozen time counted.
    Play(3);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    SceneNode* node = Node("shoe");
    float speed = 8;
    Tweens::LocalMove(node, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    // The getter lets the tween fetch its start value late: it must see the 4 set during the
    // delay, not the 8 from when it was made.
    Tweens::To([&] { return speed; }, [&](float v) { speed = v; }, 0.0f, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    Play(0.25f);
    EXPECT_EQ(node->LocalPosition().x, 0);
    node->SetLocalPosition({4, 2, 0});
    speed = 4;
    // 1 s has passed in all, 0.5 s of it delay. From (4, 2) to (10, 0) half way is (7, 1), and
    // speed goes from 4 to 2. Start values read at creation would give 5, 0 and 4.
    Play(0.75f);  // half way through the tweens
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 7);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(speed, 2);
}

TEST_F(TweenTest, GenericValuesForUiUseTheDefaultEase) {
    Vec2 anchored{-780, 40};
    float alpha = 0;
    Tweens::To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{0, 0}, 0.25f);
    Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f);
    Play(0.125f);
    // OutQuad is three quarters of the way at half time.
    EXPECT_FLOAT_EQ(anchored.x, -195);
    EXPECT_FLOAT_EQ(anchored.y, 10);
    Play(0.125f);
    EXPECT_EQ(anchored, Vec2(0, 0));
    // Alpha takes twice as long, so it is only now at its own half time.
    EXPECT_FLOAT_EQ(alpha, 0.75f);
}

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrCarryOn) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float at025, at125, at200, at325;
        int completions;
    };
    // At 1.25 s the second pass is a quarter in: restarting gives 0.25, going back 1 - 0.25 =
    // 0.75, carrying on 1 + 0.25. At 3.25 s the two-pass tweens rest at their end values, while
    // the four-pass one is on its last way back and has not completed yet.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, 0.25f, 0.25f, 1, 1, 1},
        {"back and forth twice", 2, LoopType::Yoyo, 0.25f, 0.75f, 0, 0, 1},
        {"carry on twice", 2, LoopType::Incremental, 0.25f, 1.25f, 2, 2, 1},
        {"back and forth for ever", -1, LoopType::Yoyo, 0.25f, 0.75f, 0, 0.75f, 0},
        {"four times back and forth", 4, LoopType::Yoyo, 0.25f, 0.75f, 0, 0.75f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 lies outside every expected value, so a setter that is never called shows up.
        float value = -1;
        int completions = 0;
        Tween t = Tweens::FromTo([&](float v) { value = v; }, 0, 1, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; });
        Play(0.25f);
        EXPECT_FLOAT_EQ(value, c.at025);
        Play(1);
        EXPECT_FLOAT_EQ(value, c.at125);
        Play(0.75f);
        EXPECT_FLOAT_EQ(value, c.at200);
        Play(1.25f);
        EXPECT_FLOAT_EQ(value, c.at325);
        EXPECT_EQ(completions, c.completions);
        // A tween ends its life by completing, so it is active exactly when no completion was
        // counted.
        EXPECT_EQ(t.IsActive(), c.completions == 0);
        Tweens::KillAll();
    }
}

class TurnTest : public TweenFixture {
protected:
    // How far the node turns about the vertical axis, frame by frame, over `seconds`.
    float YawTurned(SceneNode* node, float seconds) {
        // The yaw itself wraps at 360, so the turn is added up from the shortest difference
        // between frames. That holds only while a single frame turns less than 180 degrees.
        float turned = 0;
        float last = ToEuler(node->LocalRotation()).y;
        for (float t = 0; t < seconds; t += kStep) {
            Play(kStep);
            const float now = ToEuler(node->LocalRotation()).y;
            turned += DeltaAngle(last, now);
            last = now;
        }
        return turned;
    }
};

TEST_F(TurnTest, EulerTurnsGoPast360AndShortestTurnsDoNot) {
    struct Case {
        const char* name;
        float startYaw;
        Vec3 angles;
        RotateMode mode;
        bool relative;
        float turned;
        float endYaw;
    };
    // 505 - 360 = 145 is where the spin ends, and 30 + 505 - 360 = 175 when relative. The shortest
    // way covers only the 145, and from 10 to 350 it goes back through 0, hence -20.
    const Case cases[] = {
        {"spin to 505", 0, {0, 505, 0}, RotateMode::FastBeyond360, false, 505, 145},
        {"relative 505", 30, {0, 505, 0}, RotateMode::FastBeyond360, true, 505, 175},
        {"one full spin", 90, {0, 360, 0}, RotateMode::FastBeyond360, true, 360, 90},
        {"shortest to 505", 0, {0, 505, 0}, RotateMode::Fast, false, 145, 145},
        {"shortest across 0", 10, {0, 350, 0}, RotateMode::Fast, false, -20, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode* node = Node("shoe");
        node->SetLocalRotation(Euler(0, c.startYaw, 0));
        Tweens::LocalRotate(node, c.angles, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        EXPECT_NEAR(YawTurned(node, 1), c.turned, 0.01f);
        // The angle between the rotations is compared because one orientation has several yaw
        // values, such as 350 and -10.
        EXPECT_LT(Angle(node->LocalRotation(), Euler(0, c.endYaw, 0)), 0.01f);
    }
}

TEST_F(TurnTest, RelativeTurnsAddToEveryAngle) {
    SceneNode* node = Node("base");
    Tweens::LocalRotate(node, {6, 140, 0}, 0.5f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    Play(0.5f);
    const Vec3 e = node->LocalEulerAngles();
    EXPECT_NEAR(e.x, 6, 0.01f);
    EXPECT_NEAR(e.y, 140, 0.01f);
    // And back the shortest way.
    Tweens::LocalRotate(node, Vec3{0, 0, 0}, 0.5f);
    Play(0.5f);
    // Quat takes w first, so this is the identity rotation.
    EXPECT_LT(Angle(node->LocalRotation(), Quat(1, 0, 0, 0)), 0.01f);
}

// Targets wrongly taken as local would leave the shoe on the podium at (10, 0, 0), turned by 90
// degrees.
TEST_F(TweenTest, WorldRotationsAndMovesAllowForTheParent) {
    SceneNode* parent = Node("podium");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Euler(0, 90, 0));
    SceneNode* child = parent->CreateChild("shoe");
    Tweens::Move(child, {0, 0, 0}, 0.5f);
    Tweens::Rotate(child, Euler(0, 0, 0), 0.5f);
    Play(0.5f);
    EXPECT_LT(glm::length(child->Position()), 1e-4f);
    EXPECT_LT(Angle(child->Rotation(), Quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(TweenTest, JumpsHopOnTheClockAndLandOnTheTarget) {
    SceneNode* podium = Node("podium");
    podium->SetPosition({0, 1, 0});
    SceneNode* shoe = podium->CreateChild("shoe");
    shoe->SetLocalPosition({0, -1, 0});  // on the ground, world (0, 0, 0)

    // The shoe goes from world (0, 0, 0) to (4, 2, 0) in one hop of height 1, although its parent
    // stands at y = 1.
    Tweens::Jump(shoe, {4, 2, 0}, 1, 1, 1).SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_FLOAT_EQ(shoe->Position().x, 2);
    EXPECT_FLOAT_EQ(shoe->Position().y, 1 + 1);  // half way up the slope, plus the hop
    Play(0.5f);
    EXPECT_EQ(shoe->Position(), Vec3(4, 2, 0));

    // Two hops land between them at half time.
    Tweens::LocalJump(shoe, {0, 0, 0}, 2, 2, 1);
    Play(0.25f);
    const float firstTop = shoe->LocalPosition().y;
    Play(0.25f);
    const float between = shoe->LocalPosition().y;
    Play(0.5f);
    EXPECT_GT(firstTop, between + 1.5f);
    EXPECT_EQ(shoe->LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, ShakenScaleComesBackToRest) {
    SceneNode* row = Node("row");
    row->SetLocalScale(Vec3(1.2f));
    float widest = 0;
    Tweens::ShakeScale(row, 0.3f, 0.05f, 30, 90).OnUpdate([&] {
        widest = std::max(widest, glm::length(row->LocalScale() - Vec3(1.2f)));
    });
    // Just past the 0.3 s of the shake, so the last update has put the scale back.
    Play(0.3125f);
    EXPECT_GT(widest, 0.01f);
    // Each axis may stray by the strength of 0.05, so the longest offset is the diagonal, 0.05 *
    // sqrt(3), with a little room for rounding.
    EXPECT_LE(widest, 0.05f * std::sqrt(3.0f) + 1e-5f);
    EXPECT_EQ(row->LocalScale(), Vec3(1.2f));
}

TEST_F(TweenTest, PausedTweensAndCallsWaitAndThenGoOn) {
    float value = 0;
    int calls = 0;
    Tween t = Tweens::FromTo([&](float v) { value = v; }, 0, 1, 1).SetEase(Ease::Linear);
    DelayedCall call(0.5f, [&] { ++calls; });
    Play(0.25f);
    t.Pause();
    call.Pause();
    // Pausing stops the clock of a tween but does not end it.
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Play(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(calls, 0);
    t.Play();
    call.Play();
    // Both had used up 0.25 s before the pause, so the call needs only another 0.25 s to reach its
    // 0.5 s.
    Play(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, BadRequestsAreReportedAndTweenNothing) {
    // A null node yields an unset handle and a reported error, not a crash.
    Tween none = Tweens::LocalMove(nullptr, {1, 0, 0}, 1);
    EXPECT_FALSE(none.IsSet());
    EXPECT_TRUE(ErrorMentions({"LocalMove", "no node"}));

    float value = 0;
    Tweens::FromTo([&](float v) { value = v; }, 0, 1, -2);
    EXPECT_TRUE(ErrorMentions({"duration", "-2"}));
    Play(kStep);
    EXPECT_EQ(value, 1);  // played as a zero-length tween
}

}  // namespace
