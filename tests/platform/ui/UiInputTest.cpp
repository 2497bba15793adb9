// Touches go to the topmost element under them; fade groups let them through or not;
// a click needs the press and the release on the same element.
#include "UiTestScene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

// Writes "name:event" for every pointer event its node receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { log_->push_back(Node().Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log_->push_back(Node().Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log_->push_back(Node().Name() + ":click"); }

private:
    std::vector<std::string>* log_;
};

class UiInputTest : public UiTestScene {
protected:
    // Two overlapping full-size boxes at the canvas centre: Back first, Front over it.
    UiInputTest() {
        back = Box("Back", root);
        front = Box("Front", root);
    }
    SceneNode* Box(const char* name, SceneNode* parent, Vec2 size = Vec2(400, 200)) {
        SceneNode* n = Add(parent, name, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), size, Vec2(0)});
        n->AddComponent<UiImage>();
        n->AddComponent<Recorder>(&log);
        return n;
    }
    Button* MakeButton(SceneNode* n, int* clicks) {
        auto* b = n->AddComponent<Button>();
        b->onClick.Subscribe(this, [clicks] { ++*clicks; });
        return b;
    }

    std::vector<std::string> log;
    SceneNode* back;
    SceneNode* front;
    const Vec2 centre{540, 960};
};

TEST_F(UiInputTest, TheTopmostElementTakesTheTouch) {
    EXPECT_EQ(UiSystem::Get().Raycast(centre), front);
    Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
    // Sibling order decides, not creation order.
    front->SetAsFirstSibling();
    EXPECT_EQ(UiSystem::Get().Raycast(centre), back);
    // Outside both: nothing.
    EXPECT_EQ(UiSystem::Get().Raycast(Vec2(10, 10)), nullptr);
}

TEST_F(UiInputTest, AChildOverItsParentAndTransparentImagesStillTakeTouches) {
    SceneNode* inner = Box("Inner", front, Vec2(100, 100));
    inner->GetComponent<UiImage>()->color = ColorRGBA(0, 0, 0, 0);
    EXPECT_EQ(UiSystem::Get().Raycast(centre), inner);
    // One that takes no hits lets the touch reach its parent.
    inner->GetComponent<UiImage>()->raycastTarget = false;
    EXPECT_EQ(UiSystem::Get().Raycast(centre), front);
}

TEST_F(UiInputTest, AFadeGroupThatBlocksNothingLetsTouchesThrough) {
    SceneNode* panel = Add(root, "Panel", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
    SceneNode* cover = Box("Cover", panel);
    auto* group = panel->AddComponent<FadeGroup>();
    EXPECT_EQ(UiSystem::Get().Raycast(centre), cover);
    group->blocksHits = false;
    EXPECT_EQ(UiSystem::Get().Raycast(centre), front);
    // Invisible (alpha 0) but blocking still takes them, as a closed cover must.
    group->blocksHits = true;
    group->alpha = 0;
    EXPECT_EQ(UiSystem::Get().Raycast(centre), cover);
    // A group further down cannot undo the parent's pass-through, unless it ignores it.
    group->blocksHits = false;
    auto* inner = cover->AddComponent<FadeGroup>();
    EXPECT_EQ(UiSystem::Get().Raycast(centre), front);
    inner->ignoreParentGroups = true;
    EXPECT_EQ(UiSystem::Get().Raycast(centre), cover);
}

TEST_F(UiInputTest, ANonInteractableButtonIgnoresTapsButStillCoversWhatIsBelow) {
    int frontClicks = 0, backClicks = 0;
    Button* button = MakeButton(front, &frontClicks);
    MakeButton(back, &backClicks);
    button->interactable = false;
    Tap(centre);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    // A group above turning interaction off does the same.
    button->interactable = true;
    SceneNode* holder = Add(root, "Holder", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
    front->SetParent(holder, true);
    holder->AddComponent<FadeGroup>()->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap(centre);
    EXPECT_EQ(frontClicks, 0);
    holder->GetComponent<FadeGroup>()->interactable = true;
    Tap(centre);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(UiInputTest, AClickNeedsPressAndReleaseOnTheSameElement) {
    SceneNode* other = Add(root, "Other", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200), Vec2(0, 500)});
    other->AddComponent<UiImage>();
    other->AddComponent<Recorder>(&log);
    auto& ui = UiSystem::Get();
    ui.PointerDown(0, centre);
    ui.PointerMove(0, Center(other));
    ui.PointerUp(0, Center(other));
    // The release goes to what was pressed, wherever the finger is; nobody clicks.
    EXPECT_EQ(log, (std::vector<std::string>{"Front:down", "Front:up"}));

    // Away and back before the release: still a click.
    log.clear();
    ui.PointerDown(0, centre);
    ui.PointerMove(0, Center(other));
    ui.PointerMove(0, centre + Vec2(5, 0));
    ui.PointerUp(0, centre + Vec2(5, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));

    // A cancelled touch releases without clicking.
    log.clear();
    ui.PointerDown(0, centre);
    ui.PointerCancel(0);
    EXPECT_EQ(log, (std::vector<std::string>{"Front:down", "Front:up"}));
}

TEST_F(UiInputTest, TouchesOfTheInputSystemReachTheCanvas) {
    int clicks = 0;
    MakeButton(front, &clicks);
    auto& source = engine.GetSystem<InputSystem>().SetSource(std::make_unique<ScriptedTouchSource>());
    source.Press(0, centre, 0);
    source.Release(0, centre, 1);
    source.Drag(0, centre, centre + Vec2(300, 0), 3, 3);
    engine.StepFrames(8);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Front:down", "Front:up", "Front:click", "Front:down", "Front:up"}));
}

TEST_F(UiInputTest, TwoFingersPressTwoElementsIndependently) {
    SceneNode* other = Box("Other", root, Vec2(100));
    RectOf(other)->SetAnchoredPosition(Vec2(0, 600));
    auto& ui = UiSystem::Get();
    ui.PointerDown(0, centre);
    ui.PointerDown(1, Center(other));
    ui.PointerUp(0, centre);
    ui.PointerUp(1, Center(other));
    EXPECT_EQ(log, (std::vector<std::string>{"Front:down", "Other:down", "Front:up", "Front:click",
                                             "Other:up", "Other:click"}));
}

TEST_F(UiInputTest, MasksHideTouchesOutsideThem) {
    SceneNode* window = Box("Window", root, Vec2(200, 200));
    window->AddComponent<Mask>();
    SceneNode* wide = Box("Wide", window, Vec2(800, 100));
    EXPECT_EQ(UiSystem::Get().Raycast(centre), wide);
    // Within the wide child but outside the mask: the box below gets it.
    EXPECT_EQ(UiSystem::Get().Raycast(centre + Vec2(180, 0)), front);
}

TEST_F(UiInputTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    SceneNode* bar = Box("Bar", root, Vec2(600, 40));
    bar->SetLocalEulerAngles(Vec3(0, 0, 90));
    bar->SetLocalScale(Vec3(0.5f, 0.5f, 1));
    // Upright now, 20 wide and 300 high around the centre: above the front box's top
    // (100 up) it is alone.
    EXPECT_EQ(UiSystem::Get().Raycast(centre + Vec2(0, 140)), bar);
    EXPECT_EQ(UiSystem::Get().Raycast(centre + Vec2(0, 160)), nullptr);
    EXPECT_EQ(UiSystem::Get().Raycast(centre + Vec2(15, 0)), front);
}

TEST_F(UiInputTest, DraggingAButtonInAScrollViewScrollsAndDoesNotClick) {
    SceneNode* view = Add(root, "View", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(400, 400), Vec2(0, 600)});
    view->AddComponent<UiImage>();
    view->AddComponent<Mask>();
    SceneNode* content =
        Add(view, "Content", {Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, 1200), Vec2(0)});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = RectOf(content);
    scroll->inertia = false;
    SceneNode* row = Box("Row", content, Vec2(300, 100));
    RectOf(row)->SetAnchoredPosition(Vec2(0, 400));
    int clicks = 0;
    MakeButton(row, &clicks);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3f);

    auto& ui = UiSystem::Get();
    const Vec2 p = Center(row);
    ui.PointerDown(0, p);
    ui.PointerMove(0, p + Vec2(0, 5));  // under the drag threshold: still a press
    ui.PointerMove(0, p + Vec2(0, 100));
    ui.PointerUp(0, p + Vec2(0, 100));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, 100, 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"Row:down", "Row:up"}));
    // 800 hidden units, 100 scrolled down from the top.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 100.0f / 800, 1e-3f);

    // A plain tap on the row clicks it.
    Tap(Center(row));
    EXPECT_EQ(clicks, 1);

    // Elastic: dragged past the top it gives, then springs back when let go.
    scroll->SetVerticalNormalizedPosition(1);
    const Vec2 q = Center(row);
    ui.PointerDown(0, q);
    ui.PointerMove(0, q - Vec2(0, 200));
    const float stretched = RectOf(content)->AnchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);
    ui.PointerUp(0, q - Vec2(0, 200));
    engine.StepFrames(60);
    EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, 0, 0.5f);
}

}  // namespace
}  // namespace Platform::Testing
