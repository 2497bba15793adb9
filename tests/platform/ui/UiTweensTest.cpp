// UI tweens move rectangles and fade graphics over time and stop with their node.
#include "UiTestScene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"

namespace Platform::Testing {
namespace {

using UiTweensTest = UiTestScene;

TEST_F(UiTweensTest, AnchoredPositionAndAlphaReachTheirEndsInTime) {
    SceneNode* n = Add(root, "Preview", {Vec2(1), Vec2(1), Vec2(1), Vec2(200, 100), Vec2(75, 150)});
    auto* image = n->AddComponent<UiImage>();
    image->color = ColorRGBA(0.2f, 0.4f, 0.6f, 0);
    UiTweens::AnchorPos(RectOf(n), Vec2(-25, -50), 0.5f).SetEase(Ease::Linear);
    UiTweens::Fade(image, 1, 0.5f).SetEase(Ease::Linear);
    // 15 frames are 0.25 s, half of each tween. With linear easing x is halfway from 75 to -25, at
    // 25, and alpha is 0.5. One frame moves x by about 3.3, so the tolerance of 1 also catches a
    // tween that runs a frame early or late.
    engine.StepFrames(15, 1.0f / 60);
    EXPECT_NEAR(RectOf(n)->AnchoredPosition().x, 25, 1.0f);
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.05f);
    // 35 frames in all are about 0.58 s, past the 0.5 s end, so the values must stop at their
    // targets and not overshoot.
    engine.StepFrames(20, 1.0f / 60);
    EXPECT_NEAR(RectOf(n)->AnchoredPosition().x, -25, 1e-3f);
    EXPECT_NEAR(RectOf(n)->AnchoredPosition().y, -50, 1e-3f);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);  // the colour is kept
}

TEST_F(UiTweensTest, KillingTheNodesTweensOrDestroyingTheComponentStopsThem) {
    SceneNode* n = Add(root, "Panel");
    auto* group = n->AddComponent<FadeGroup>();
    UiTweens::Fade(group, 0, 1.0f);
    UiTweens::AnchorPosX(RectOf(n), 800, 1.0f);
    engine.StepFrames(10);
    // The tweens were started on two components, the group and the rectangle; killing by their
    // node has to stop both.
    Tweens::Kill(n);
    const float alpha = group->alpha;
    const float x = RectOf(n)->AnchoredPosition().x;
    engine.StepFrames(30);
    EXPECT_EQ(group->alpha, alpha);
    EXPECT_EQ(RectOf(n)->AnchoredPosition().x, x);

    auto* image = n->AddComponent<UiImage>();
    UiTweens::Fade(image, 0, 1.0f);
    Destroy(image);
    engine.StepFrames(30);  // the tween runs on without a target and touches nothing
    EXPECT_NE(n->GetComponent<UiRect>(), nullptr);
}

}  // namespace
}  // namespace Platform::Testing
