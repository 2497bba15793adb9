/*
 * Checks a single panel on its own: showing and hiding, sliding in and out, and the click
 * notification for buttons. Show and hide act at once through the node and its fade group, while a
 * slide moves only the anchored position over a quarter of a second of stepped frames. The fixture
 * counts the shown and hidden events. The click event is static and shared by all tests, so it is
 * cleared before and after each one.
 */
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiRect.h"
#include "support/GameFixture.h"
#include "ui/ExtensionMethod.h"
#include "ui/UIPanel.h"

using UI::Panels::ExtensionMethod;
using UI::Panels::UIPanel;
using Direction = UI::Panels::UIPanel::UIMoveDirection;

namespace {

class UIPanelTest : public TestSupport::GameFixture {
protected:
    UIPanelTest() {
        ExtensionMethod::OnButtonClicked.Clear();
        node = Node("Page");
        rect = node->AddComponent<Platform::UiRect>();
        rect->SetSizeDelta({800, 1200});
        // The height of 30 lets the slide test see that a slide sets y to zero.
        rect->SetAnchoredPosition({0, 30});
        group = node->AddComponent<Platform::FadeGroup>();
        panel = node->AddComponent<UIPanel>();
        panel->OnPanelShown.Subscribe(this, [this] { ++shown; });
        panel->OnPanelHidden.Subscribe(this, [this] { ++hidden; });
    }
    ~UIPanelTest() override { ExtensionMethod::OnButtonClicked.Clear(); }

    Platform::SceneNode* node;
    Platform::UiRect* rect;
    Platform::FadeGroup* group;
    UIPanel* panel;
    int shown = 0;
    int hidden = 0;
};

TEST_F(UIPanelTest, ShowAndHideRunEveryTimeAndNeverTouchTheAlpha) {
    // A value that is neither 0 nor 1 would give away any write to the alpha.
    group->alpha = 0.4f;
    EXPECT_FALSE(panel->IsShown());
    panel->ShowPanel();
    // A repeated call is not skipped: it notifies again, and the same holds for hiding.
    panel->ShowPanel();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_TRUE(group->interactable && group->blocksHits);

    panel->HidePanel();
    panel->HidePanel(false);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(group->interactable || group->blocksHits);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_EQ(panel->CanvasGroup(), group);
}

TEST_F(UIPanelTest, APanelWithoutAFadeGroupStillShowsAndSaysWhatIsMissing) {
    auto* bare = Node("Bare")->AddComponent<UIPanel>();
    bare->HidePanel();
    bare->ShowPanel();
    EXPECT_TRUE(bare->IsShown());
    EXPECT_TRUE(ErrorMentions({"Bare", "FadeGroup"}));
}

TEST_F(UIPanelTest, LeftInEntersFromTheRightEdgeAtHeightZero) {
    panel->MovePanel(Direction::LeftIn);
    Frames(1);
    // One frame is 1/15 of the slide. OutQuad leaves (14/15)^2, about 0.871, of the way to go, so
    // x is near 697.
    const float t = (1.0f / 60) / 0.25f;
    EXPECT_NEAR(rect->AnchoredPosition().x, 800 * (1 - Platform::EaseValue(Platform::Ease::OutQuad, t)),
                0.05f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0);
    Frames(14);  // 0.25 s
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0);
    EXPECT_FALSE(panel->IsShown());  // sliding neither shows nor hides
}

TEST_F(UIPanelTest, EachDirectionSlidesByTheWidthItReadAtTheCall) {
    // LeftIn starts one width to the right and LeftOut ends there; the Right pair mirrors this.
    // The value 7 matches no direction, and x is expected to stay at 0.
    const struct {
        Direction direction;
        float start, end;
    } rows[] = {
        {Direction::LeftIn, 800, 0},    {Direction::RightIn, -800, 0},     {Direction::LeftOut, 0, 800},
        {Direction::RightOut, 0, -800}, {static_cast<Direction>(7), 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.direction));
        panel->MovePanel(row.direction);
        rect->SetSizeDelta({300, 1200});  // a later resize does not change the slide
        Frames(1);
        // The first frame covers about 13% of the way, within the 20% allowed. The small constant
        // keeps the tolerance above zero for the row that does not move.
        EXPECT_NEAR(rect->AnchoredPosition().x, row.start, std::abs(row.start - row.end) * 0.2f + 1e-3f);
        Frames(20);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, row.end);
        // The next row needs the full width again, since each slide reads it at the call.
        rect->SetSizeDelta({800, 1200});
    }
}

TEST_F(UIPanelTest, AButtonWiredTwiceNotifiesTwicePerPress) {
    auto* once = Node("Once")->AddComponent<Platform::Button>();
    auto* twice = Node("Twice")->AddComponent<Platform::Button>();
    ExtensionMethod::PlayButtonClickSound(once);
    ExtensionMethod::PlayButtonClickSound(twice);
    // Wiring adds a listener each time without looking for an earlier one, so this button raises
    // the event twice per press: 1 + 2 = 3.
    ExtensionMethod::PlayButtonClickSound(twice);
    int clicks = 0;
    ExtensionMethod::OnButtonClicked.Subscribe(this, [&] { ++clicks; });
    once->Press();
    EXPECT_EQ(clicks, 1);
    twice->Press();
    EXPECT_EQ(clicks, 3);

    ExtensionMethod::OnButtonClicked.Clear();
    once->Press();  // nobody listens: nothing happens
    // A null button is reported in the log, and the call returns normally.
    ExtensionMethod::PlayButtonClickSound(nullptr);
    EXPECT_TRUE(ErrorMentions({"PlayButtonClickSound"}));
}

}  // namespace
