// The success screen and its reward multiplier, as authored: the arrow's slots, what a claim
// pays and when, the free first claim, the late skip, and the plain continue without the
// widget.
#include "ResultFixture.h"
#include "game/EventManager.h"
#include "platform/core/NodeTemplate.h"
#include "platform/ui/TextLabel.h"
#include "save/PlayerPrefKeys.h"
#include "ui/ShineEffect.h"
#include "ui/result/FinishSuccessPanel.h"
#include "ui/result/RewardMultiplier.h"

#include <cmath>
#include <set>

namespace ResultTests {
namespace {

using Casual::Scripts::CurrencyManager;
using Game::GameState;
using testing::ElementsAre;
using UI::Panels::FinishSuccessPanel;
using UI::Panels::RewardMultiplier;

using Gold = CurrencyManager::CurrencyType;

// Drives the panel and its widget by stepping frames, so the times in these tests are sums of
// steps counted from Open(). Payouts are checked against the fixture's paid list, which grows over
// a test unless it is cleared.
class SuccessPanelTest : public ResultFixture {
protected:
    void SetUp() override {
        WithGame();
        panel = LoadPanel<FinishSuccessPanel>("FinishSuccessPanel");
        ASSERT_NE(panel, nullptr);
        widget = panel->rewardMultiplier.Get();
        ASSERT_NE(widget, nullptr);
        Frames(1);  // the widget's first frame puts it away
        // The panel manager's part: the menu hides the result screen.
        Game::EventManager::GameStateChanged.Subscribe(this, [this](GameState, GameState now) {
            if (now == GameState::Menu) panel->HidePanel(false);
        });
        // Anything logged as an error during loading stops the test here. front() is evaluated
        // only when the check fails, so an empty list is never read.
        ASSERT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
    }

    // As after a won run: the state, then the panel (the panel manager's part).
    void Open() {
        manager_->ChangeCurrentGameState(GameState::FinishSuccess);
        panel->ShowPanel();
    }
    // Until the widget has popped in and the arrow swings: the six parts pop in 1.6 s, the
    // widget in 0.4 s more.
    void OpenWidget() {
        Open();
        // 1.6 s and 0.4 s make 2.0 s; the extra 0.05 s leaves room for whole frames. A failed
        // ASSERT in a helper ends only the helper, and the test body would still run on.
        Seconds(2.05f);
        ASSERT_TRUE(widget->IsSwinging());
    }
    std::string Claim() const { return widget->claimButtonText->Text(); }
    std::string Shown() const { return widget->multiplierText->Text(); }
    Platform::SceneNode& Skip() const { return widget->skipButton->Node(); }

    FinishSuccessPanel* panel = nullptr;
    RewardMultiplier* widget = nullptr;
};

// The claim is the shown multiplier times 100, so 5X reads 500. Up to 12 degrees either way is
// slot 2, up to 40 is slot 1 or 3, and up to 50 is slot 0 or 4.
TEST_F(SuccessPanelTest, TheSlotUnderTheArrowSetsTheMultiplierAndTheClaim) {
    EXPECT_THAT(widget->rewardMultipliers, ElementsAre(2, 3, 5, 3, 2));
    OpenWidget();
    struct Row {
        float angle;
        const char* shown;
        const char* claim;
    };
    // Positive angles lean the arrow to the left, over slots 1 and 0.
    for (const Row& row :
         {Row{0, "5X", "500"}, Row{30, "3X", "300"}, Row{-45, "2X", "200"}, Row{12, "5X", "500"},
          Row{40, "3X", "300"}, Row{-50, "2X", "200"}, Row{-12, "5X", "500"}, Row{-40, "3X", "300"}}) {
        SCOPED_TRACE(row.angle);
        widget->UpdateArrow(row.angle);
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(Claim(), row.claim);
    }
    struct Slot {
        float angle;
        int slot;
    };
    // The default multipliers are symmetrical, so the texts above cannot tell slot 1 from slot 3,
    // but the index can. A boundary belongs to the inner slot: 50 is still slot 0, while 50.01
    // gives -1, no slot.
    for (const Slot& s : {Slot{50, 0}, Slot{50.01f, -1}, Slot{-50.01f, -1}, Slot{40.01f, 0}, Slot{12.01f, 1},
                          Slot{-12.01f, 3}, Slot{-40.01f, 4}, Slot{60, -1}})
        EXPECT_EQ(RewardMultiplier::SlotForAngle(s.angle), s.slot) << s.angle;
}

TEST_F(SuccessPanelTest, BeyondTheOuterSlotsTheLastSlotPassedStays) {
    // Five different values make each slot recognisable by its text.
    widget->rewardMultipliers = {1, 2, 3, 4, 5};
    OpenWidget();
    widget->UpdateArrow(45);
    // 55 degrees has no slot, so this update must leave the 1X and 100 of slot 0 standing.
    widget->UpdateArrow(55);
    EXPECT_EQ(Shown(), "1X");
    EXPECT_EQ(Claim(), "100");
    widget->UpdateArrow(-45);
    widget->UpdateArrow(-59);
    EXPECT_EQ(Shown(), "5X");
    EXPECT_FLOAT_EQ(widget->Multiplier(), 5);
}

TEST_F(SuccessPanelTest, TheArrowSwingsBackAndForthAcrossEverySlot) {
    widget->rewardMultipliers = {1, 2, 3, 4, 5};
    Open();
    Seconds(1.6f);  // the widget opens now, the arrow at the start of its swing
    ASSERT_TRUE(widget->Node().ActiveInHierarchy());
    const float start = widget->arrow->Node().LocalEulerAngles().z;
    // Euler angles read back between 0 and 360, so -60 appears as 300.
    EXPECT_NEAR(start, 300, 0.01f);  // -60
    // From -60 to 60 in 2.25 s after the 0.4 s pop, then back: the slots go 5, 4, 3, 2, 1 and
    // then the other way.
    std::vector<std::string> seen;
    // Five seconds cover the pop and both passes of the arrow: 0.4 + 2 x 2.25 = 4.9 s.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frames(1);
        // Only changes are recorded, so a text that stays up for many frames, or through the turn
        // at 60 degrees, counts once.
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
    }
    // The leading 1X is shown before the arrow has reached a slot: it starts at -60, and slot 4
    // with its 5X begins at -50.
    EXPECT_THAT(seen, ElementsAre("1X", "5X", "4X", "3X", "2X", "1X", "2X", "3X", "4X", "5X"));
}

TEST_F(SuccessPanelTest, AClaimPaysTheMultiplierTimesOneHundredTruncated) {
    struct Row {
        float multiplier;
        float paid;
    };
    // 1.234 gives 123.4 and pays 123. 2.3f is stored slightly below 2.3, so its product has to
    // round to 230 as a float before it is cut; cutting the double product 229.999995 would pay
    // 229.
    for (const Row& row : {Row{1.5f, 150}, Row{1.25f, 125}, Row{1.234f, 123}, Row{2.3f, 230}}) {
        SCOPED_TRACE(row.multiplier);
        paid.clear();
        // The same value in all five slots makes the payout independent of where the arrow is at
        // the press.
        widget->rewardMultipliers.assign(5, row.multiplier);
        OpenWidget();
        Press(widget->claimButton.Get());
        EXPECT_THAT(paid, ElementsAre(Payment{Gold::Gold, row.paid}));
        // Waits out the 1.5 s return to the menu, so the next row opens the panel from there
        // again.
        Seconds(1.6f);
        EXPECT_EQ(State(), GameState::Menu);
        EXPECT_EQ(RewardMultiplier::Payout(row.multiplier, 100), static_cast<int>(row.paid));
    }
}

TEST_F(SuccessPanelTest, TheFirstClaimIsFreeAndEveryLaterOneIsReportedBeforeItPays) {
    ASSERT_FALSE(Save::PlayerPrefKeys::GetDidClaimRewardMultiplier());
    OpenWidget();
    EXPECT_TRUE(widget->freeText->Enabled());
    EXPECT_FALSE(widget->rewardedIcon->Enabled());
    Press(widget->claimButton.Get());
    // No design event may be sent for the free claim, and the saved flag must already be set right
    // after the press.
    EXPECT_TRUE(analytics_->Designs().empty());
    EXPECT_TRUE(Save::PlayerPrefKeys::GetDidClaimRewardMultiplier());
    EXPECT_EQ(paid.size(), 1u);
    Seconds(1.6f);

    // The next won level: the rewarded mark shows, and the claim is reported first.
    std::vector<size_t> reportsWhenPaid;
    // Notes how many reports existed at the moment of payment. Subscribing after the free claim
    // keeps that payment out of the list, so a single 1 proves that the report came first; a 0
    // would mean the gold was paid before it.
    CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(this, [&](Gold, Platform::Vec2, int, float) {
        reportsWhenPaid.push_back(analytics_->Designs().size());
    });
    OpenWidget();
    EXPECT_FALSE(widget->freeText->Enabled());
    EXPECT_TRUE(widget->rewardedIcon->Enabled());
    Press(widget->claimButton.Get());
    EXPECT_EQ(analytics_->DesignNames(), std::vector<std::string>{"GoldMultiplierRewardedClaimed"});
    EXPECT_THAT(reportsWhenPaid, ElementsAre(1u));
}

TEST_F(SuccessPanelTest, AClaimHidesTheWidgetCountsUpAndGoesToTheMenuASecondAndAHalfLater) {
    OpenWidget();
    widget->UpdateArrow(0);  // the arrow over 5X at the press
    ASSERT_FLOAT_EQ(widget->Multiplier(), 5);
    Press(widget->claimButton.Get());
    EXPECT_FALSE(widget->Node().ActiveSelf());
    EXPECT_THAT(paid, ElementsAre(Payment{Gold::Gold, 500}));
    // The widget is inactive by now, so this label can be active in the hierarchy only because it
    // lies outside the widget's node.
    const Platform::TextLabel& gold = *widget->goldEarned;
    EXPECT_TRUE(gold.Node().ActiveInHierarchy());
    Seconds(0.25f);
    // The count takes half a second, so a loose range is enough for its middle and the exact 500
    // is checked at its end.
    const int halfway = std::stoi(gold.Text());
    EXPECT_GT(halfway, 200);
    EXPECT_LT(halfway, 400);
    Seconds(0.25f);
    EXPECT_EQ(gold.Text(), "500");
    // 0.25 + 0.25 + 0.9 = 1.4 s after the press the screen must still be up; the next 0.1 s
    // reaches 1.5 s and the menu.
    Seconds(0.9f);
    EXPECT_EQ(State(), GameState::FinishSuccess);
    Seconds(0.1f);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(SuccessPanelTest, SkipIsOfferedAfterTwoSecondsAndPaysExactlyOneHundredAtOnce) {
    Open();
    Seconds(1.6f);  // the widget opens
    EXPECT_EQ(widget->goldEarned->Text(), "100");
    EXPECT_FALSE(Skip().ActiveInHierarchy());
    EXPECT_EQ(widget->skipButtonText->Alpha(), 0);
    // The two seconds run from the widget's opening, not from Open(): at 1.95 s skip is still
    // hidden, at 2.05 s it is there, and its text then fades in within a second.
    Seconds(1.95f);
    EXPECT_FALSE(Skip().ActiveInHierarchy());
    Press(widget->skipButton.Get());  // an inactive button takes no press
    EXPECT_TRUE(paid.empty());
    Seconds(0.1f);
    EXPECT_TRUE(Skip().ActiveInHierarchy());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(widget->skipButtonText->Alpha(), 1);

    Press(widget->skipButton.Get());
    EXPECT_THAT(paid, ElementsAre(Payment{Gold::Gold, 100}));
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_FALSE(widget->IsSwinging());
    // Skipping does not use up the free claim, so the next widget still offers it.
    EXPECT_FALSE(Save::PlayerPrefKeys::GetDidClaimRewardMultiplier());
}

TEST_F(SuccessPanelTest, LeavingWhileThePayoutCountsDoesNotReturnToTheMenuAgainLater) {
    OpenWidget();
    Press(widget->claimButton.Get());
    // The claim has already paid and has a return to the menu pending; this press leaves at once,
    // ahead of it.
    Press(panel->passButton.Get());
    ASSERT_EQ(State(), GameState::Menu);
    manager_->StartGameplay();
    // Two seconds outlast the pending 1.5 s. If leaving did not cancel that return, it would pull
    // the new run back to the menu here.
    Seconds(2);
    EXPECT_EQ(State(), GameState::Gameplay);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(SuccessPanelTest, OpeningPlaysConfettiShowsTheRunMoneyAndWiresTheClickSound) {
    // The amount is shown without needless decimals: 140 stays whole, 12.5 keeps its fraction.
    Game::EventManager::OnUpdateGoldCount(140);
    EXPECT_EQ(panel->goldEarnedText->Text(), "140");
    Game::EventManager::OnUpdateGoldCount(12.5f);
    EXPECT_EQ(panel->goldEarnedText->Text(), "12.5");

    Open();
    Frames(1);
    for (const auto& confetti : {panel->confettiLeft, panel->confettiRight}) {
        ASSERT_TRUE(confetti);
        EXPECT_TRUE(confetti->IsPlaying());
        EXPECT_GT(confetti->ParticleCount(), 0);
    }
    // With the widget in use the continue button stays away; pass is the way out that pays nothing
    // extra.
    EXPECT_FALSE(panel->continueButton->Node().ActiveSelf());

    int clicks = 0;
    UI::Panels::ExtensionMethod::OnButtonClicked.Subscribe(this, [&] { ++clicks; });
    Press(panel->passButton.Get());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_TRUE(paid.empty());
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

TEST_F(SuccessPanelTest, TheClaimButtonShinesWhileItIsOffered) {
    OpenWidget();
    auto* shine = widget->claimButton->Node().GetComponent<UI::ShineEffect>();
    ASSERT_NE(shine, nullptr);
    ASSERT_NE(shine->ShineMaterial(), nullptr) << "the claim button has no material to shine with";
    std::set<float> places;
    for (int step = 0; step < 24; ++step) {
        EXPECT_TRUE(shine->IsShining()) << "step " << step;
        // Sampled every 10 frames over 240 frames. A band that stood still would leave a single
        // entry in the set, however often it was read.
        places.insert(shine->ShineMaterial()->GetFloat("_ShineLocation", -1));
        Frames(10);
    }
    EXPECT_GT(places.size(), 10u) << "the band does not move";
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

class PlainSuccessPanelTest : public ResultFixture {};

TEST_F(PlainSuccessPanelTest, WithoutTheWidgetTheContinueButtonPopsInLastAndPaysNothing) {
    WithGame();
    auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/ui/FinishSuccessPanel");
    ASSERT_NE(tpl, nullptr);
    // Works on a copy, so the cached template keeps its setting for other tests. The flag has to
    // be changed before the copy joins the canvas and runs its first frame, which puts the
    // continue button last among the animated parts.
    std::unique_ptr<Platform::SceneNode> copy = Platform::CopyNodeTree(*tpl->Root());
    copy->GetComponent<FinishSuccessPanel>()->rewardPanelActive = false;
    Platform::SceneNode* root = canvasNode_->AddChild(std::move(copy));
    auto* panel = root->GetComponent<FinishSuccessPanel>();
    Frames(1);

    Platform::SceneNode& proceed = panel->continueButton->Node();
    EXPECT_EQ(panel->panelAnimator->animatedTransforms.back().Get(), &proceed);
    manager_->ChangeCurrentGameState(GameState::FinishSuccess);
    panel->ShowPanel();
    EXPECT_FALSE(panel->rewardMultiplier->Node().ActiveSelf());
    EXPECT_TRUE(proceed.ActiveSelf());
    // The last of six parts starts its pop after 1 s and lands with the opening's end at 1.6 s.
    Seconds(0.95f);
    EXPECT_EQ(proceed.LocalScale().x, 0);
    // 0.95 + 0.7 = 1.65 s, just past the end of the opening.
    Seconds(0.7f);
    EXPECT_NEAR(proceed.LocalScale().x, 1, 1e-4f);
    EXPECT_FALSE(panel->rewardMultiplier->Node().ActiveSelf());

    Press(panel->continueButton.Get());
    EXPECT_EQ(State(), GameState::Menu);
    // Long enough for a delayed payout, such as one tied to the 1.5 s return after a claim, to
    // show up if there were one.
    Seconds(3);
    EXPECT_TRUE(paid.empty());
}

}  // namespace
}  // namespace ResultTests
