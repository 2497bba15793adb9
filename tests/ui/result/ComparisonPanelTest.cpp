// The comparison display inside the run's panel: off during the run, on at the finish, and
// one icon per verdict that grows in at the shoe and flies into the "You:" line.
#include "ResultFixture.h"
#include "game/EventManager.h"
#include "game/MatchedUpgrades.h"
#include "platform/render/Sprite.h"
#include "platform/services/FakeLocalizationService.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "ui/result/ComparisonPanel.h"
#include "ui/result/GameplayPanel.h"

#include <algorithm>
#include <vector>

namespace ResultTests {
namespace {

using Game::EventManager;
using UI::Panels::ComparisonPanel;

// Raises EventManager's events at the comparison display and checks what it shows after a chosen
// number of frames. SetUp brings up the run's panel and keeps pointers to the display, its text
// line and the spot where icons start. The tests then read LastIcon(), which gives the newest
// verdict's icon and is null again once that has landed. Time moves on through Frames and Seconds,
// so values read straight after an event are the icon's starting state. WithGame is not called
// here, so State() has no manager to read.
class ComparisonPanelTest : public ResultFixture {
protected:
    void SetUp() override {
        auto* gameplayPanel = LoadPanel<UI::Panels::GameplayPanel>("GameplayPanel");
        ASSERT_NE(gameplayPanel, nullptr);
        gameplayPanel->ShowPanel();
        comparison = gameplayPanel->Node().GetComponentInChildren<ComparisonPanel>();
        ASSERT_NE(comparison, nullptr);
        line = comparison->Node().Find("ScoreCard/Text")->GetComponent<Platform::TextLabel>();
        spot = comparison->Node().Find("IconSpot");
        Frames(1);
    }
    // Counts an icon while it is on show. A landed one drops out of the count, although the same
    // object comes back for a later verdict.
    size_t Children() const { return comparison->Node().ChildCount(); }

    ComparisonPanel* comparison = nullptr;
    Platform::TextLabel* line = nullptr;
    Platform::SceneNode* spot = nullptr;
};

TEST_F(ComparisonPanelTest, OffDuringTheRunAndOnAtTheFinish) {
    EventManager::OnGameplayStarted();
    EXPECT_FALSE(comparison->Node().ActiveSelf());
    // Off is read from the node's own flag, but on is read through the hierarchy, so a hidden
    // parent panel would fail here too.
    EventManager::OnFinishStage();
    EXPECT_TRUE(comparison->Node().ActiveInHierarchy());
}

TEST_F(ComparisonPanelTest, AVerdictIconGrowsInAtTheShoeThenFliesIntoTheLineAndGoes) {
    const size_t before = Children();
    EventManager::OnUpdateComparisonPanel(50, true, "Side");
    EXPECT_EQ(line->Text(), "You:50%");
    ASSERT_EQ(Children(), before + 1);
    Platform::UiImage* icon = comparison->LastIcon();
    ASSERT_NE(icon, nullptr);
    Platform::SceneNode& node = icon->Node();
    EXPECT_EQ(icon->sprite, Platform::AssetCache::Load<Platform::Sprite>("ui/result/verdict_correct"));
    EXPECT_NEAR(node.Position().x, spot->Position().x, 0.01f);
    EXPECT_NEAR(node.Position().y, spot->Position().y, 0.01f);
    // No frame has run since the event, so this is the size the icon starts from.
    EXPECT_LT(node.LocalScale().x, 1);
    const auto* label = node.Find("Label")->GetComponent<Platform::TextLabel>();
    EXPECT_EQ(label->Text(), "Side");

    // The checks fall at 30, 57 and 63 frames: full size but still at the shoe, close to the
    // line's height, then gone.
    Seconds(0.5f);
    EXPECT_NEAR(node.LocalScale().x, 1, 1e-4f);
    EXPECT_FLOAT_EQ(icon->Alpha(), 1);
    EXPECT_FLOAT_EQ(label->Alpha(), 1);
    EXPECT_NEAR(node.Position().y, spot->Position().y, 1);  // not on its way yet
    Seconds(0.45f);
    EXPECT_NEAR(node.Position().y, line->Node().Position().y, 40);
    Seconds(0.1f);
    EXPECT_EQ(comparison->LastIcon(), nullptr);
    EXPECT_EQ(Children(), before);
}

TEST_F(ComparisonPanelTest, EveryVerdictIconLandsBesideTheLineAndNeverCoversIt) {
    Platform::UiSystem::Get().UpdateLayout();
    // Measured once before the verdicts, so the checks below take the line's rectangle as staying
    // the same while its text changes.
    const Platform::Rect text = line->Node().GetComponent<Platform::UiRect>()->WorldBounds();
    const struct {
        int value;
        bool matched;
        const char* what;
    } verdicts[] = {{25, true, "Front"}, {25, false, "Side"}, {50, true, "Back"}, {75, true, "Color"}};
    for (const auto& verdict : verdicts) {
        SCOPED_TRACE(verdict.what);
        EventManager::OnUpdateComparisonPanel(verdict.value, verdict.matched, verdict.what);
        Platform::SceneNode* icon = &comparison->LastIcon()->Node();
        float landedAtX = 0;
        // A verdict comes every 1.5 seconds at the finish; the icon is gone before the next.
        for (int frame = 0; frame < 90 && comparison->LastIcon(); ++frame) {
            Platform::UiSystem::Get().UpdateLayout();
            // The label has a rectangle of its own that may reach past the icon's, so both are
            // held against the line.
            for (Platform::SceneNode* part : {icon, icon->Find("Label")}) {
                const Platform::Rect drawn = part->GetComponent<Platform::UiRect>()->WorldBounds();
                ASSERT_TRUE(drawn.Intersect(text).Empty())
                    << part->Name() << " covers the line at frame " << frame;
            }
            // Stored before the frame runs, so after the loop it holds the last place where the
            // icon was still on show.
            landedAtX = icon->Position().x;
            Frames(1);
        }
        EXPECT_EQ(comparison->LastIcon(), nullptr);
        EXPECT_LT(landedAtX, text.xMin()) << "lands beside the line, on its left";
    }
    EXPECT_EQ(line->Text(), "You:75%");
}

// The icons are made once and reused: a used one comes back small, clear and relabelled,
// and more verdicts at once than a finish has still each get an icon of their own.
TEST_F(ComparisonPanelTest, AnIconUsedBeforeStartsOverAndABurstOfVerdictsGetsOneEach) {
    EventManager::OnUpdateComparisonPanel(25, true, "Front");
    Platform::UiImage* first = comparison->LastIcon();
    ASSERT_NE(first, nullptr);
    // Size and opacity are read before a frame passes, to compare with the second use at the same
    // moment of its life.
    const float startScale = first->Node().LocalScale().x;
    const float startAlpha = first->Alpha();
    Seconds(1.1f);
    ASSERT_EQ(comparison->LastIcon(), nullptr);

    EventManager::OnUpdateComparisonPanel(50, true, "Back");
    Platform::UiImage* again = comparison->LastIcon();
    ASSERT_EQ(again, first) << "the landed icon is used again";
    EXPECT_FLOAT_EQ(again->Node().LocalScale().x, startScale);
    EXPECT_FLOAT_EQ(again->Alpha(), startAlpha);
    EXPECT_EQ(again->Node().Find("Label")->GetComponent<Platform::TextLabel>()->Text(), "Back");

    // Seven verdicts, counting the one above, with no frame between them: none can land and free
    // its icon for the next.
    std::vector<Platform::UiImage*> shown{again};
    for (const char* what : {"Side", "Color", "Front", "Back", "Side", "Color"}) {
        EventManager::OnUpdateComparisonPanel(75, true, what);
        shown.push_back(comparison->LastIcon());
    }
    // Sorting puts equal pointers side by side, so adjacent_find reaches the end when all seven
    // differ. A single null would pass that check, which is why nulls are counted as well.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "two verdicts share an icon";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), nullptr), 0);
    Seconds(1.1f);
    EXPECT_EQ(comparison->LastIcon(), nullptr);
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

TEST_F(ComparisonPanelTest, TheLineIsNotCappedAndSpeaksThePlayersLanguage) {
    EventManager::OnUpdateComparisonPanel(125, true, "Color");
    EXPECT_EQ(line->Text(), "You:125%");
    EventManager::OnUpdateComparisonPanel(0, false, "Front");
    EXPECT_EQ(comparison->LastIcon()->sprite,
              Platform::AssetCache::Load<Platform::Sprite>("ui/result/verdict_wrong"));
    // The cast is to a reference, so it throws if the service in place is not the fake one.
    auto& words = dynamic_cast<Platform::FakeLocalizationService&>(Platform::Services::Localization());
    words.SetTranslation("de", "You", "Du");
    words.SetLanguage("de");
    // The line is read after a fresh verdict, so this does not show that a language change alone
    // rewrites it.
    EventManager::OnUpdateComparisonPanel(75, true, "Back");
    EXPECT_EQ(line->Text(), "Du:75%");
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ResultTests
