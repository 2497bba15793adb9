// Pictures of the board mid-climb, the promotion and each page of the profile, drawn by the
// real renderer at a phone's 9:16 in two sizes and at a tablet's 3:4. Each is saved under
// the build folder's screenshots/ for people to look at, and must not be blank.
#include "platform/input/Screen.h"
#include "platform/render/GlTestWindow.h"
#include "ranking/RankingFixture.h"
#include "support/ImageChecks.h"

#include <string>
#include <tuple>

namespace {

using UI::Leaderboard::RankPrefKeys;

class RankingScreenshotTest : public TestSupport::RankingFixture,
                              public ::testing::WithParamInterface<std::tuple<int, int, const char*>> {
protected:
    RankingScreenshotTest() : window_(std::get<0>(GetParam()), std::get<1>(GetParam())) {
        Platform::Screen::SetSize(std::get<0>(GetParam()), std::get<1>(GetParam()));
    }
    ~RankingScreenshotTest() override { Platform::Screen::Reset(); }

    void Shoot(const std::string& name) {
        window_.Attach(engine_);
        const Platform::Image image = window_.Frame(engine_);
        window_.Detach(engine_);
        const std::string path =
            TestSupport::GlTestWindow::Save(image, "ranking_" + name + "_" + std::get<2>(GetParam()));
        EXPECT_GT(TestSupport::ColourCount(image), 24u) << name << " looks blank: " << path;
    }

    TestSupport::GlTestWindow window_;
};

TEST_P(RankingScreenshotTest, TheBoardMidClimbThePromotionAndTheProfilePages) {
    SR_REQUIRE_GL(window_);
    RankPrefKeys::SetPlayerRank(12);
    RankPrefKeys::SetPlayerScore(99990);
    LoadGame();
    Seconds(4);  // the loading screen opens the menu
    ranks_->UpdateLeaderboard(1);
    Seconds(1.6f);
    Shoot("climb");
    UntilClimbEnds();
    Seconds(0.2f);
    Shoot("finished");

    // First place: the promotion.
    ranks_->SetRank(1);
    ranks_->Init();
    ranks_->UpdateLeaderboard(0);
    UntilClimbEnds();
    Seconds(1.2f);
    ASSERT_TRUE(leagueUp_->IsShown());
    Shoot("league_up");
    Tap(leagueUp_->continueButton->Node());

    Tap("UICanvas/MenuPanel/Top/LeaderboardButton");
    Tap(board_->customizationButton->Node());
    Tap(profile_->nameButton->Node());
    Platform::UiSystem::Get().TextEntered("Marta");
    Seconds(0.3f);
    Shoot("profile_name");
    Tap(profile_->flagButton->Node());
    Tap(profile_->flagSelectionPanel->Cells()[4]->Node());
    Seconds(0.3f);
    Shoot("profile_flag");
    Tap(profile_->iconButton->Node());
    Tap(profile_->iconSelectionPanel->Cells()[9]->Node());
    Seconds(0.3f);
    Shoot("profile_portrait");
    Tap(profile_->applyButton->Node());
    Seconds(0.3f);
    Shoot("board_from_menu");
}

INSTANTIATE_TEST_SUITE_P(Screens, RankingScreenshotTest,
                         ::testing::Values(std::make_tuple(540, 960, "phone"),
                                           std::make_tuple(360, 640, "small"),
                                           std::make_tuple(600, 800, "tablet")),
                         [](const auto& param) { return std::string(std::get<2>(param.param)); });

}  // namespace
