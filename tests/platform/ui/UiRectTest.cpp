// Rectangles against their parents: point and stretched anchors, pivots and offsets, on
// the reference screen and on a smaller one of the same shape, and what moving the node
// itself does to its anchored position.
#include "UiTestScene.h"

namespace Platform::Testing {
namespace {

const Vec2 kUnset{std::numeric_limits<float>::quiet_NaN()};

struct LayoutCase {
    const char* name;
    RectSetup setup;
    Vec2 offsetMin;  // applied after the setup unless kUnset
    Vec2 offsetMax;
    Rect canvasRect;  // expected, in canvas units from the lower left
};

const LayoutCase kCases[] = {
    {"centre point",
     {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200, 100), Vec2(0)},
     kUnset,
     kUnset,
     {440, 910, 200, 100}},
    {"stretched with offsets",
     {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)},
     Vec2(20, 30),
     Vec2(-40, -50),
     {20, 30, 1020, 1840}},
    {"top right corner",
     {Vec2(1), Vec2(1), Vec2(1), Vec2(200, 100), Vec2(-25, -50)},
     kUnset,
     kUnset,
     {855, 1770, 200, 100}},
    {"bottom bar",
     {Vec2(0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(-100, 300), Vec2(0, 40)},
     kUnset,
     kUnset,
     {50, 40, 980, 300}},
    {"lower left pivot",
     {Vec2(0.25f, 0.75f), Vec2(0.25f, 0.75f), Vec2(0), Vec2(100), Vec2(10, 20)},
     kUnset,
     kUnset,
     {280, 1460, 100, 100}},
};

class UiRectLayout : public UiTestScene, public ::testing::WithParamInterface<Vec2> {
protected:
    UiRectLayout() : UiTestScene(GetParam()) {}
};

TEST_P(UiRectLayout, PlacesRectanglesByAnchorsPivotsAndOffsets) {
    const float scale = GetParam().x / 1080.0f;
    EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-5f);
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SceneNode* n = Add(root, c.name, c.setup);
        if (!std::isnan(c.offsetMin.x)) RectOf(n)->SetOffsetMin(c.offsetMin);
        if (!std::isnan(c.offsetMax.x)) RectOf(n)->SetOffsetMax(c.offsetMax);
        EXPECT_NEAR(RectOf(n)->GetRect().width, c.canvasRect.width, 0.01f);
        EXPECT_NEAR(RectOf(n)->GetRect().height, c.canvasRect.height, 0.01f);
        // Canvas units on the reference screen, scaled pixels on the smaller one.
        const Rect want{c.canvasRect.x * scale, c.canvasRect.y * scale, c.canvasRect.width * scale,
                        c.canvasRect.height * scale};
        ExpectRectNear(Bounds(n), want, 0.02f);
    }
}

TEST_P(UiRectLayout, NestedRectanglesFollowTheirParent) {
    const float scale = GetParam().x / 1080.0f;
    SceneNode* panel = Add(root, "Panel", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(-40, -60), Vec2(-10, 0)});
    SceneNode* badge =
        Add(panel, "Badge", {Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(100, 100), Vec2(0)});
    // The panel spans x 10..1050 and y 30..1890; the badge sits on its bottom edge.
    ExpectRectNear(Bounds(badge), Rect{480 * scale, 30 * scale, 100 * scale, 100 * scale}, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiRectLayout, ::testing::Values(Vec2(1080, 1920), Vec2(720, 1280)),
                         [](const auto& testInfo) {
                             return std::to_string(static_cast<int>(testInfo.param.x)) + "x" +
                                    std::to_string(static_cast<int>(testInfo.param.y));
                         });

using UiRectTest = UiTestScene;

TEST_F(UiRectTest, ScaleMatchesWidthAndHeightEqually) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    for (const Case c : {Case{{1080, 1920}, 1.0f}, Case{{2160, 1920}, std::sqrt(2.0f)},
                         Case{{1080, 1080}, 0.75f}, Case{{540, 960}, 0.5f}}) {
        UiSystem::Get().SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        // The canvas covers the screen whatever its shape.
        ExpectRectNear(Bounds(root), Rect{0, 0, c.screen.x, c.screen.y}, 0.05f);
    }
}

TEST_F(UiRectTest, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
    SceneNode* n =
        Add(root, "Stretch", {Vec2(0.1f, 0.2f), Vec2(0.9f, 0.6f), Vec2(0.3f, 0.7f), Vec2(0), Vec2(0)});
    UiRect* r = RectOf(n);
    r->SetOffsetMin(Vec2(12, -8));
    r->SetOffsetMax(Vec2(-30, 44));
    EXPECT_NEAR(r->OffsetMin().x, 12, 1e-3f);
    EXPECT_NEAR(r->OffsetMin().y, -8, 1e-3f);
    EXPECT_NEAR(r->OffsetMax().x, -30, 1e-3f);
    EXPECT_NEAR(r->OffsetMax().y, 44, 1e-3f);
    EXPECT_NEAR(r->SizeDelta().x, -42, 1e-3f);
    EXPECT_NEAR(r->SizeDelta().y, 52, 1e-3f);
    // x: 0.1 * 1080 + 12 .. 0.9 * 1080 - 30; y: 0.2 * 1920 - 8 .. 0.6 * 1920 + 44.
    ExpectRectNear(Bounds(n), Rect::MinMax({120, 376}, {942, 1196}));
}

TEST_F(UiRectTest, MovingTheNodeMovesTheAnchoredPosition) {
    SceneNode* n = Add(root, "Moved", {Vec2(1), Vec2(1), Vec2(0.5f), Vec2(100), Vec2(-100, -100)});
    UiRect* r = RectOf(n);
    n->SetLocalPosition(n->LocalPosition() + Vec3(30, -20, 0));
    EXPECT_NEAR(r->AnchoredPosition().x, -70, 1e-3f);
    EXPECT_NEAR(r->AnchoredPosition().y, -120, 1e-3f);
    // A world move (as a tween to a placeholder does) is read back too.
    n->SetPosition(Vec3(540, 960, 0));
    const Vec2 p = r->AnchoredPosition();
    EXPECT_NEAR(p.x, -540, 1e-3f);
    EXPECT_NEAR(p.y, -960, 1e-3f);
}

TEST_F(UiRectTest, NewAnchorsAndPivotWithTheOldLocalPositionKeepTheNodeInPlace) {
    // The target preview's move to the corner: remember the local position, re-anchor to
    // the upper right, put the local position back.
    SceneNode* n = Add(root, "Preview", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200, 100), Vec2(30, 40)});
    UiRect* r = RectOf(n);
    const Rect before = Bounds(n);
    const Vec3 local = n->LocalPosition();
    r->SetAnchorMin(Vec2(1));
    r->SetAnchorMax(Vec2(1));
    r->SetPivot(Vec2(1));
    n->SetLocalPosition(local);
    // The pivot moved to the corner, so the same local position puts the box half a size
    // lower left; the anchored position is now measured from the canvas's upper right.
    ExpectRectNear(Bounds(n), Rect{before.x - 100, before.y - 50, 200, 100});
    EXPECT_NEAR(r->AnchoredPosition().x, 30 - 540, 1e-3f);
    EXPECT_NEAR(r->AnchoredPosition().y, 40 - 960, 1e-3f);
    r->SetAnchoredPosition(r->AnchoredPosition() + Vec2(100, 200));
    ExpectRectNear(Bounds(n), Rect{before.x, before.y + 150, 200, 100});
}

TEST_F(UiRectTest, AnchoredPositionHoldsWhenTheScreenChanges) {
    SceneNode* n = Add(root, "Corner", {Vec2(1, 0), Vec2(1, 0), Vec2(1, 0), Vec2(100), Vec2(-20, 20)});
    UiSystem::Get().SetScreenSize(Vec2(1440, 1920));  // wider: the canvas grows in width
    const float s = canvas->ScaleFactor();
    const Vec2 canvasSize = Vec2(1440, 1920) / s;
    ExpectRectNear(Bounds(n), Rect{(canvasSize.x - 120) * s, 20 * s, 100 * s, 100 * s}, 0.05f);
    EXPECT_NEAR(RectOf(n)->AnchoredPosition().x, -20, 1e-3f);
}

TEST_F(UiRectTest, ReparentingKeepsTheWorldPlace) {
    SceneNode* a = Add(root, "A", {Vec2(0), Vec2(0), Vec2(0), Vec2(300), Vec2(100, 100)});
    SceneNode* b = Add(root, "B", {Vec2(1), Vec2(1), Vec2(1), Vec2(300), Vec2(-50, -50)});
    SceneNode* pivot = Add(a, "Pivot", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(40), Vec2(0)});
    const Rect before = Bounds(pivot);
    pivot->SetParent(b, true);
    ExpectRectNear(Bounds(pivot), before);
    // Offsets set to zero snap it onto its anchors inside the new parent.
    RectOf(pivot)->SetOffsetMin(Vec2(0));
    RectOf(pivot)->SetOffsetMax(Vec2(0));
    EXPECT_NEAR(glm::length(RectOf(pivot)->AnchoredPosition()), 0, 1e-3f);
    const Vec2 centre = Bounds(b).Center();
    ExpectRectNear(Bounds(pivot), Rect{centre.x, centre.y, 0, 0});
}

}  // namespace
}  // namespace Platform::Testing
