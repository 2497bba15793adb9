// The rating request on the shipped panel: when it shows (once an installation, on the
// return to the menu from a won run at or past the review level), what each rating does,
// and the hand-over to the store's review. Taps go through the UI's pointer events.
#include "game/EventManager.h"
#include "game/GameState.h"
#include "platform/services/FakeReviewService.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "retention/RateUsHandler.h"
#include "retention/RateUsPanel.h"
#include "save/LevelSaveData.h"
#include "ui/menu/MenuFixture.h"

#include <string>
#include <vector>

using Game::EventManager;
using Game::GameState;
using Game::RateUsPanel;

namespace {

class RateUsPanelTest : public TestSupport::MenuFixture {
protected:
    RateUsPanelTest() {
        RateUsPanel::OnStartReview.Clear();
        auto review = std::make_unique<Platform::FakeReviewService>();
        review_ = review.get();
        Platform::Services::SetReview(std::move(review));
        Node("Review")->AddComponent<Game::RateUsHandler>();
    }
    ~RateUsPanelTest() override { RateUsPanel::OnStartReview.Clear(); }

    // A start of the game: the panel as the scene has it, after its first frame.
    RateUsPanel* StartGame() {
        if (root_) Platform::Destroy(root_);
        root_ = Load("RateUsPanel");
        panel_ = root_ ? root_->GetComponent<RateUsPanel>() : nullptr;
        Frames(1);
        return panel_;
    }
    // A run at the stored level `levelAfter` (already advanced by a win), then the menu.
    static void Run(bool won, int levelAfter) {
        Save::LevelSaveData::SetLevel(levelAfter);
        EventManager::OnGameplayFinished(won);
        EventManager::OnGameStateChanged(won ? GameState::FinishSuccess : GameState::FinishFail,
                                         GameState::Menu);
    }
    static int StoredCheck() {
        return Platform::PrefStore::Current().GetInt(RateUsPanel::IsReviewChecked, 0);
    }
    bool Shown() const { return panel_->IsShown() && root_->ActiveInHierarchy(); }
    void TapStar(int n) { Tap(&panel_->starButtons[static_cast<size_t>(n - 1)]->Node()); }

    Platform::SceneNode* root_ = nullptr;
    RateUsPanel* panel_ = nullptr;
    Platform::FakeReviewService* review_ = nullptr;
};

TEST_F(RateUsPanelTest, ItShowsOnceOnTheReturnFromTheWinThatReachesTheReviewLevel) {
    ASSERT_NE(StartGame(), nullptr);
    EXPECT_FALSE(root_->ActiveInHierarchy());  // the panel hides itself on its first frame

    Run(true, 2);  // the first win of a fresh install
    EXPECT_FALSE(Shown());
    EXPECT_EQ(StoredCheck(), 0);

    Run(true, 3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(StoredCheck(), 1);  // made the moment it shows, before any star
    Tap(&panel_->backButton->Node());
    Frames(30);
    EXPECT_FALSE(Shown());

    Run(true, 4);
    EXPECT_FALSE(Shown());
    // Nor after a restart.
    StartGame();
    Run(true, 5);
    Run(true, 6);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(review_->RequestCount(), 0);
}

TEST_F(RateUsPanelTest, ALossMakesTheRequestDueButOnlyTheNextWonReturnShowsIt) {
    StartGame();
    Run(false, 5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(StoredCheck(), 0);
    Run(true, 6);
    EXPECT_TRUE(Shown());
}

TEST_F(RateUsPanelTest, ADueRequestIsForgottenByARestart) {
    StartGame();
    Run(false, 5);
    StartGame();
    // The return from a won run without a run first: nothing was due in this start.
    EventManager::OnGameStateChanged(GameState::FinishSuccess, GameState::Menu);
    EXPECT_FALSE(Shown());
}

TEST_F(RateUsPanelTest, ALowRatingOnlyThanksAndAHighOneHandsOverToTheStore) {
    struct Case {
        int stars;
        const char* event;
        int reviews;
    };
    for (const Case c : {Case{3, "LowStarRated", 0}, Case{5, "HighStarRated", 1}}) {
        SCOPED_TRACE(c.stars);
        Platform::PrefStore::Current().DeleteAll();
        analytics_->Clear();
        const int reviewsBefore = review_->LaunchCount();
        StartGame();
        Run(true, 3);
        ASSERT_TRUE(Shown());
        EXPECT_FALSE(panel_->rateButton->IsInteractable());
        EXPECT_FALSE(panel_->thankYouText->Node().ActiveSelf());

        TapStar(c.stars);
        EXPECT_EQ(panel_->CurrentStarRating(), c.stars);
        for (int i = 1; i <= 5; ++i) {
            auto* image =
                panel_->starButtons[static_cast<size_t>(i - 1)]->Node().GetComponent<Platform::UiImage>();
            EXPECT_EQ(image->sprite, i <= c.stars ? panel_->lightStarSprite : panel_->unlightStarSprite) << i;
        }
        ASSERT_TRUE(panel_->rateButton->IsInteractable());
        Tap(&panel_->rateButton->Node());

        EXPECT_TRUE(panel_->thankYouText->Node().ActiveSelf());
        EXPECT_FALSE(panel_->rateButton->Node().ActiveSelf());
        EXPECT_FALSE(panel_->tapOnStarsText->Node().ActiveSelf());
        EXPECT_EQ(analytics_->DesignNames(), (std::vector<std::string>{c.event}));
        Frames(3);
        EXPECT_EQ(review_->LaunchCount() - reviewsBefore, c.reviews);
        const bool waits = c.reviews > 0;
        EXPECT_EQ(panel_->backButton->IsInteractable(), !waits);
        EXPECT_EQ(panel_->backButtonText->Text(), waits ? "Loading..." : "Close");
        Frames(4 * 60 + 5);
        EXPECT_TRUE(panel_->backButton->IsInteractable());
        EXPECT_EQ(panel_->backButtonText->Text(), "Close");
    }
}

TEST_F(RateUsPanelTest, WithThePanelOffTheStoreReviewStartsAtOnceAndAFailedRequestStops) {
    StartGame();
    panel_->isActive = false;
    Run(true, 3);
    EXPECT_FALSE(Shown());
    Frames(3);
    EXPECT_EQ(review_->RequestCount(), 1);
    EXPECT_EQ(review_->LaunchCount(), 1);

    Platform::PrefStore::Current().DeleteAll();
    review_->SetRequestError(Platform::ReviewError::Unavailable);
    StartGame();
    panel_->isActive = false;
    Run(true, 3);
    Frames(3);
    EXPECT_EQ(review_->RequestCount(), 2);
    EXPECT_EQ(review_->LaunchCount(), 1);
}

}  // namespace
