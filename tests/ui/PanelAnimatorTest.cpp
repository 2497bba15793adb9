/*
 * Runs a panel animator in simulated frames and checks which child parts pop, in what order, and
 * when the end is signalled. Each test adds its parts first, then calls Open, which stamps the
 * clock and starts the animation, and then steps frames and compares scales and the finish time
 * with that stamp. The expected times follow 0.4 + 0.2 * n seconds for n popped parts.
 */
#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "support/GameFixture.h"
#include "ui/PanelAnimator.h"

#include <gmock/gmock.h>

using Platform::Vec3;
using UI::Panels::PanelAnimator;

namespace {

class PanelAnimatorTest : public TestSupport::GameFixture {
protected:
    PanelAnimatorTest() {
        panel = Node("Success");
        animator = panel->AddComponent<PanelAnimator>();
        animator->OnAnimationFinished.Subscribe(this, [this] {
            events.push_back("finished");
            finishedAt = Platform::Time::Now() - openedAt;
        });
    }
    Platform::SceneNode* Part(const char* name, bool image, Vec3 scale) {
        Platform::SceneNode* n = panel->CreateChild(name);
        if (image) n->AddComponent<Platform::UiImage>();
        n->SetLocalScale(scale);
        return n;
    }
    void Open() {
        openedAt = Platform::Time::Now();
        animator->AnimatePanelOpen([this] { events.push_back("complete"); });
    }

    Platform::SceneNode* panel;
    PanelAnimator* animator;
    std::vector<std::string> events;
    // finishedAt stays at -1 until the finished event arrives, so a finish that never comes fails
    // the time checks.
    double openedAt = 0, finishedAt = -1;
};

TEST_F(PanelAnimatorTest, PartsWithAPictureOrTextPopInOneAfterAnother) {
    // The spacer has neither picture nor text and must keep its scale; the button's uneven scale
    // shows that a part returns to its own scale, not to one.
    auto* title = Part("Title", true, Vec3(1));
    auto* spacer = Part("Spacer", false, Vec3(1));
    auto* label = panel->CreateChild("Label");
    label->AddComponent<Platform::TextLabel>();
    auto* button = Part("Button", true, Vec3(2, 2, 1));
    Open();
    // No frame has run yet: opening the panel zeroes the parts at once.
    for (auto* n : {title, label, button}) EXPECT_EQ(n->LocalScale(), Vec3(0));
    EXPECT_EQ(spacer->LocalScale(), Vec3(1));

    Frames(6);  // 0.1 s: only the first pop has begun
    EXPECT_GT(title->LocalScale().x, 0);
    EXPECT_EQ(label->LocalScale(), Vec3(0));
    Frames(18);  // 0.4 s: the first has landed
    EXPECT_FLOAT_EQ(title->LocalScale().x, 1);
    EXPECT_GT(label->LocalScale().x, 0);
    Frames(36);  // 1.0 s = 0.4 + 0.2 * 3: the last has landed with the completion
    // The clock moves in steps of 1/60 s, so the finish may be off by up to one and a half frames.
    EXPECT_NEAR(finishedAt, 1.0, 1.5 / 60);
    EXPECT_EQ(button->LocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(label->LocalScale(), Vec3(1));
    EXPECT_THAT(events, testing::ElementsAre("complete", "finished"));
}

TEST_F(PanelAnimatorTest, WithNothingToPopTheCompletionComesAfterOnePopsTime) {
    Part("Spacer", false, Vec3(1));
    Open();
    Frames(30);
    EXPECT_NEAR(finishedAt, 0.4, 1.5 / 60);
}

TEST_F(PanelAnimatorTest, ASecondOpenReusesTheScalesOfTheFirst) {
    auto* part = Part("Coin", true, Vec3(1.5f));
    Open();
    Frames(60);
    // This scale must not be picked up by the second open, which lands on 1.5 again.
    part->SetLocalScale(Vec3(3));
    Open();
    Frames(60);
    EXPECT_EQ(part->LocalScale(), Vec3(1.5f));
}

TEST_F(PanelAnimatorTest, AnAuthoredListIsUsedAsItIs) {
    auto* a = Part("A", true, Vec3(1));
    // Automatic selection would take a, which has an image, and leave b; the list reverses that,
    // and its single entry gives 0.4 + 0.2 * 1 = 0.6 s.
    auto* b = Part("B", false, Vec3(1));
    animator->autoSelectAnimatedObjects = false;
    animator->animatedTransforms = {b};
    Open();
    EXPECT_EQ(b->LocalScale(), Vec3(0));
    EXPECT_EQ(a->LocalScale(), Vec3(1));
    Frames(40);
    EXPECT_NEAR(finishedAt, 0.6, 1.5 / 60);
    EXPECT_EQ(b->LocalScale(), Vec3(1));
}

}  // namespace
