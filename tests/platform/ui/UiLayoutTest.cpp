// Layout groups place their children; fitters size nodes to their content; text measures
// and wraps.
#include "UiTestScene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Platform::Testing {
namespace {

class UiLayoutTest : public UiTestScene {
protected:
    // A box of the given size centred on the canvas; its left and top edges in screen units.
    SceneNode* Box(Vec2 size) {
        SceneNode* n = Add(root, "Box", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), size, Vec2(0)});
        left = 540 - size.x / 2;
        top = 960 + size.y / 2;
        return n;
    }
    SceneNode* Child(SceneNode* parent, Vec2 size, float preferredWidth = -1) {
        SceneNode* n = Add(parent, "Child", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), size, Vec2(0)});
        if (preferredWidth >= 0) n->AddComponent<LayoutElement>()->preferredWidth = preferredWidth;
        return n;
    }
    // x from the box's left edge, y down from its top edge.
    void ExpectCell(SceneNode* n, float x, float y, float w, float h) {
        const Rect b = Bounds(n);
        EXPECT_NEAR(b.xMin() - left, x, 0.01f);
        EXPECT_NEAR(top - b.yMax(), y, 0.01f);
        EXPECT_NEAR(b.width, w, 0.01f);
        EXPECT_NEAR(b.height, h, 0.01f);
    }
    float left = 0, top = 0;
};

TEST_F(UiLayoutTest, HorizontalGroupPlacesPreferredWidthsWithPaddingAndSpacing) {
    SceneNode* box = Box(Vec2(1000, 200));
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{10, 20, 5, 15};
    group->spacing = 30;
    group->childForceExpandWidth = false;
    SceneNode* a = Child(box, Vec2(50), 100);
    SceneNode* b = Child(box, Vec2(50), 200);
    SceneNode* c = Child(box, Vec2(50), 150);
    // Heights are forced to fill the box less its padding.
    ExpectCell(a, 10, 5, 100, 180);
    ExpectCell(b, 140, 5, 200, 180);
    ExpectCell(c, 370, 5, 150, 180);

    // Centred: the 540 units of content sit in the middle of the 1000.
    group->childAlignment = UiAlignment::MiddleCenter;
    ExpectCell(a, 240, 5, 100, 180);
    ExpectCell(c, 600, 5, 150, 180);

    // A hidden child or one that ignores layout takes no room.
    b->SetActive(false);
    c->AddComponent<LayoutElement>();
    c->GetComponent<LayoutElement>()->ignoreLayout = true;
    ExpectCell(a, 445, 5, 100, 180);  // 10 + (1000 - 130) / 2
}

TEST_F(UiLayoutTest, HorizontalGroupSharesSpareWidthAmongFlexibleChildren) {
    SceneNode* box = Box(Vec2(600, 100));
    box->AddComponent<HorizontalLayoutGroup>();  // controls and expands both ways by default
    SceneNode* a = Child(box, Vec2(10), 100);
    SceneNode* b = Child(box, Vec2(10), 200);
    // 300 spare units split evenly between the two (each flexible 1).
    ExpectCell(a, 0, 0, 250, 100);
    ExpectCell(b, 250, 0, 350, 100);
}

TEST_F(UiLayoutTest, VerticalGroupWithoutSizeControlOnlyMovesChildren) {
    SceneNode* box = Box(Vec2(400, 600));
    auto* group = box->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->spacing = 10;
    group->childAlignment = UiAlignment::UpperCenter;
    SceneNode* a = Child(box, Vec2(100, 50));
    SceneNode* b = Child(box, Vec2(200, 80));
    ExpectCell(a, 150, 0, 100, 50);
    ExpectCell(b, 100, 60, 200, 80);
}

TEST_F(UiLayoutTest, GridFillsRowsOfFixedColumns) {
    SceneNode* box = Box(Vec2(700, 500));
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vec2(200, 100);
    grid->spacing = Vec2(10, 20);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<SceneNode*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child(box, Vec2(1)));
    const float want[5][2] = {{0, 0}, {210, 0}, {420, 0}, {0, 120}, {210, 120}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectCell(cells[static_cast<size_t>(i)], want[i][0], want[i][1], 200, 100);
    }
    // From the lower right corner the order runs backwards.
    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    ExpectCell(cells[0], 420, 120, 200, 100);
    ExpectCell(cells[4], 210, 0, 200, 100);
}

TEST_F(UiLayoutTest, FitterSizesAGroupToItsChildren) {
    SceneNode* box = Box(Vec2(10, 10));
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{10, 20, 0, 0};
    group->spacing = 30;
    auto* fitter = box->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child(box, Vec2(1), 100);
    Child(box, Vec2(1), 250);
    UiSystem::Get().UpdateLayout();
    EXPECT_NEAR(RectOf(box)->GetRect().width, 10 + 100 + 30 + 250 + 20, 0.01f);
    // A frozen group (fitter and group off, as the status bar does) keeps its size.
    group->SetEnabled(false);
    fitter->SetEnabled(false);
    Child(box, Vec2(1), 400);
    UiSystem::Get().UpdateLayout();
    EXPECT_NEAR(RectOf(box)->GetRect().width, 410, 0.01f);
}

// With nothing drawn the frame's layout waits; whatever reads a placed rect still finds
// every change of the frames before it laid out, and a tap hits the child where it now is.
TEST_F(UiLayoutTest, LayoutOnDemandShowsReadersWhatTheFrameLayoutWouldPlace) {
    UiSystem::Get().SetLayoutOnDemand(true);
    SceneNode* box = Box(Vec2(10, 200));
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    auto* fitter = box->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    SceneNode* a = Child(box, Vec2(50), 100);
    SceneNode* b = Child(box, Vec2(50), 200);
    b->AddComponent<UiImage>();
    engine.StepFrames(2);
    EXPECT_NEAR(RectOf(box)->GetRect().width, 300, 0.01f);
    const Rect before = RectOf(b)->WorldBounds();
    EXPECT_NEAR(before.width, 200, 0.01f);

    group->spacing = 40;
    a->GetComponent<LayoutElement>()->preferredWidth = 160;
    engine.StepFrames(1);
    // Read without asking for a layout first: the fitted size, the moved child, the hit.
    EXPECT_NEAR(RectOf(box)->GetRect().width, 400, 0.01f);
    const Rect after = RectOf(b)->WorldBounds();
    EXPECT_NEAR(after.xMin() - RectOf(a)->WorldBounds().xMax(), 40, 0.01f);
    EXPECT_EQ(UiSystem::Get().Raycast(after.Center()), b);
    EXPECT_NE(UiSystem::Get().Raycast(Vec2(before.xMin() + 1, before.Center().y)), b);

    // Switched off again, the frame lays out as it always did.
    UiSystem::Get().SetLayoutOnDemand(false);
    group->spacing = 0;
    engine.StepFrames(1);
    EXPECT_NEAR(b->LocalPosition().x - a->LocalPosition().x, (160 + 200) / 2.0f, 0.01f);
}

TEST_F(UiLayoutTest, LabelMeasuresWrapsAndAligns) {
    SceneNode* n = Add(root, "Label", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(2000, 400), Vec2(0)});
    auto* label = n->AddComponent<TextLabel>();
    label->text = "Shoe Runner";
    label->fontSize = 50;
    const float oneLine = label->PreferredSize(0);
    ASSERT_GT(oneLine, 100);
    label->fontSize = 100;
    EXPECT_NEAR(label->PreferredSize(0), oneLine * 2, 0.01f);
    const float lineHeight = label->PreferredSize(1);

    // Too narrow for both words: two lines, each word on its own.
    RectOf(n)->SetSizeDelta(Vec2(oneLine * 1.5f, 400));
    EXPECT_GT(label->PreferredSize(1), lineHeight * 1.9f);
    EXPECT_LE(label->TextSize().x, oneLine * 1.5f);

    // Centred in both directions: the glyphs' box is centred on the rectangle.
    label->alignment = UiAlignment::MiddleCenter;
    label->horizontalOverflow = TextLabel::HorizontalWrap::Overflow;
    const auto& quads = label->Layout().Quads();
    ASSERT_FALSE(quads.empty());
    Vec2 lo = quads.front().lo, hi = quads.front().hi;
    for (const auto& q : quads) {
        lo = glm::min(lo, q.lo);
        hi = glm::max(hi, q.hi);
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, 0, 12);
    EXPECT_NEAR((lo.y + hi.y) / 2, 0, 25);
}

TEST_F(UiLayoutTest, LabelInAFittedRowGetsItsTextWidth) {
    SceneNode* row = Box(Vec2(10, 100));
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    row->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    SceneNode* icon = Child(row, Vec2(1), 80);
    SceneNode* text = Child(row, Vec2(1));
    auto* label = text->AddComponent<TextLabel>();
    label->text = "12.5K";
    label->fontSize = 60;
    const float width = label->PreferredSize(0);
    UiSystem::Get().UpdateLayout();
    EXPECT_NEAR(RectOf(row)->GetRect().width, 80 + width, 0.01f);
    EXPECT_NEAR(Bounds(text).xMin(), Bounds(icon).xMax(), 0.01f);
}

}  // namespace
}  // namespace Platform::Testing
