/*
 * Runs a dial with a swinging needle on a node tree built by hand, and checks its result, effects
 * and timing. StartWidget shows the dial, slows the game and sets the needle sweeping; OnTouch
 * stops it and reports 1 to 3 through OnWidgetStop, which the fixture gathers in results. Waits
 * are counted in frames, 60 to a real second, because the widget must keep real time while the
 * game is slowed. The time scale is global, so the fixture sets it back to 1 at the end.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"
#include "support/GameFixture.h"
#include "ui/result/AccuracyWidget.h"

using UI::AccuracyWidget;

namespace {

class AccuracyWidgetTest : public TestSupport::GameFixture {
protected:
    AccuracyWidgetTest() {
        auto tree = std::make_unique<Platform::SceneNode>("Accuracy");
        widget = tree->AddComponent<AccuracyWidget>();
        dial = tree->CreateChild("Dial");
        needle = dial->CreateChild("Pivot");
        glow = dial->CreateChild("Glow")->AddComponent<Platform::UiImage>();
        // Starts partly lit, so a later alpha of 0 shows that the widget itself put the glow out.
        glow->color = {1, 0.9f, 0.2f, 0.6f};
        widget->parent = dial;
        widget->pivot = needle;
        widget->shine = glow;
        widget->rotationRange = {-60, 60};
        Platform::AnimatorLayer layer;
        layer.states.resize(2);
        layer.states[0].name = "Idle";
        layer.states[1].name = AccuracyWidget::Welldone;
        controller.layers = {layer};
        anim = dial->CreateChild("WellDone")->AddComponent<Platform::Animator>();
        anim->controller = &controller;
        // Off to begin with, so finding it enabled later means that the widget switched it on.
        anim->SetEnabled(false);
        widget->wellDoneAnim = anim;
        // Adopted only once everything is wired, so the widget joins the scene with its fields
        // set.
        engine_.MainScene().Adopt(std::move(tree));
        widget->OnWidgetStop.Subscribe(this, [this](int r) { results.push_back(r); });
        Frames(1);
    }
    ~AccuracyWidgetTest() override {
        Platform::Time::SetTimeScale(1);
        anim->controller = nullptr;  // the controller goes before the scene does
    }

    // A touch with the needle held where the test puts it.
    int StopAt(float degrees) {
        results.clear();
        widget->StartWidget();
        // Ends the sweep first, so that nothing but the test moves the needle.
        Platform::Tweens::Kill(needle);
        needle->SetLocalEulerAngles({0, 0, degrees});
        widget->OnTouch({0, 0, 0}, 0);
        return results.empty() ? -1 : results.back();
    }

    Platform::AnimatorController controller;
    Platform::Animator* anim;
    AccuracyWidget* widget;
    Platform::SceneNode *dial, *needle;
    Platform::UiImage* glow;
    std::vector<int> results;
};

TEST_F(AccuracyWidgetTest, IdleItIsHiddenWithTheNeedleAtTheStartOfItsSweep) {
    EXPECT_FALSE(dial->ActiveSelf());
    // DeltaAngle makes -60 and 300 count as the same angle, however the node reports it.
    EXPECT_NEAR(Platform::DeltaAngle(0, needle->LocalEulerAngles().z), -60, 1e-3f);
    widget->OnTouch({0, 0, 0}, 0);
    EXPECT_TRUE(results.empty());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
}

TEST_F(AccuracyWidgetTest, TheResultDependsOnHowFarFromTheCentreTheNeedleStopped) {
    const struct {
        float angle;
        // Both limits belong to the better result, on either side: 15 still gives 3 and 40 still
        // gives 2, while 40.5 drops to 1.
        int result;
    } rows[] = {{10, 3}, {-20, 2}, {50, 1}, {15, 3}, {-15, 3}, {40, 2}, {-40, 2}, {40.5f, 1}, {0, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        EXPECT_EQ(StopAt(row.angle), row.result);
    }
}

TEST_F(AccuracyWidgetTest, TheBestResultPlaysWelldoneAndGlowsAndTheOthersDoNot) {
    // The lesser result goes first, while the animator is still off from the constructor.
    StopAt(-20);
    Frames(10);
    EXPECT_FLOAT_EQ(glow->Alpha(), 0);
    EXPECT_FALSE(anim->Enabled());
    StopAt(10);
    Frames(15);  // a quarter of a real second to the full glow
    EXPECT_TRUE(anim->Enabled());
    EXPECT_TRUE(anim->IsInState(0, AccuracyWidget::Welldone));
    EXPECT_NEAR(glow->Alpha(), 1, 0.05f);
    Frames(6);  // then it pulses towards 0.7
    EXPECT_LT(glow->Alpha(), 0.95f);
    Frames(120);
    EXPECT_FLOAT_EQ(glow->Alpha(), 1);  // and ends lit
    // Only the alpha was animated; the colour set in the constructor is kept.
    EXPECT_EQ(Platform::Vec3(glow->color), Platform::Vec3(1, 0.9f, 0.2f));
}

TEST_F(AccuracyWidgetTest, WithoutThePerfectShineTheBestResultOnlyPlaysWelldone) {
    widget->isPerfectShineActive = false;
    EXPECT_EQ(StopAt(0), 3);
    Frames(30);
    EXPECT_FLOAT_EQ(glow->Alpha(), 0);
    EXPECT_TRUE(anim->IsInState(0, AccuracyWidget::Welldone));
}

TEST_F(AccuracyWidgetTest, TheNeedleSweepsOnceARealSecondInSlowMotion) {
    widget->StartWidget();
    EXPECT_TRUE(dial->ActiveSelf());
    EXPECT_FLOAT_EQ(glow->Alpha(), 0);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.01f);
    // The sweep covers 120 degrees in 60 frames, 2 a frame: 30 frames lead from -60 to 0. On
    // scaled time the needle would have moved only 0.6 degrees. The tolerance of 2.5 allows about
    // one frame.
    Frames(30);  // half a sweep: the centre
    EXPECT_NEAR(Platform::DeltaAngle(0, needle->LocalEulerAngles().z), 0, 2.5f);
    Frames(30);  // the far end
    EXPECT_NEAR(Platform::DeltaAngle(0, needle->LocalEulerAngles().z), 60, 2.5f);
    Frames(15);  // and back again
    EXPECT_NEAR(Platform::DeltaAngle(0, needle->LocalEulerAngles().z), 30, 2.5f);
}

TEST_F(AccuracyWidgetTest, AfterATouchTheGameStaysSlowForOneRealSecond) {
    widget->StartWidget();
    Frames(20);
    widget->OnTouch({0, 0, 0}, 0);
    ASSERT_EQ(results.size(), 1u);
    const float stopped = needle->LocalEulerAngles().z;
    widget->OnTouch({0, 0, 0}, 0);  // stopped: ignored
    EXPECT_EQ(results.size(), 1u);
    // 55 frames are 0.92 seconds, just short of the release; the 10 after them make 1.08, just
    // past it.
    Frames(55);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.01f);
    EXPECT_TRUE(dial->ActiveSelf());
    EXPECT_FLOAT_EQ(needle->LocalEulerAngles().z, stopped);
    Frames(10);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
    EXPECT_FALSE(dial->ActiveSelf());
}

TEST_F(AccuracyWidgetTest, WithoutAListenerATouchStopsTheNeedleButPlaysNoEffects) {
    widget->OnWidgetStop.Clear();
    widget->StartWidget();
    Platform::Tweens::Kill(needle);
    // The centre would give the best result and its glow, so a dark glow is down to the missing
    // listener.
    needle->SetLocalEulerAngles({0, 0, 0});
    widget->OnTouch({0, 0, 0}, 0);
    EXPECT_FALSE(widget->IsRunning());
    Frames(40);
    EXPECT_FLOAT_EQ(glow->Alpha(), 0);
}

TEST_F(AccuracyWidgetTest, ARestartSoonAfterAStopIsNotCutShortByTheOldStop) {
    widget->StartWidget();
    widget->OnTouch({0, 0, 0}, 0);
    Frames(30);
    widget->StartWidget();
    // 30 and 45 make 75 frames since the first stop, whose release was due at 60. The restart has
    // to cancel it, or the dial would vanish in mid-sweep.
    Frames(45);  // past the first stop's second
    EXPECT_TRUE(dial->ActiveSelf());
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.01f);
    EXPECT_TRUE(widget->IsRunning());
}

}  // namespace
