// Pictures of the rating request over the menu, before and after a rating, on phones and a
// tablet, drawn through a real GL context under the build folder's screenshots/ (for a
// person to look at). Checked here: the frame is not blank and the card covers the middle.
// Skips when no GL window can be made.
#include "game/EventManager.h"
#include "platform/render/GlTestWindow.h"
#include "retention/RateUsPanel.h"
#include "save/LevelSaveData.h"
#include "support/ImageChecks.h"
#include "ui/menu/MenuFixture.h"

#include <string>

using Platform::Image;
using Platform::Vec2;
using Platform::Vec2i;

namespace {

class RateUsScreenshotTest : public TestSupport::MenuFixture, public testing::WithParamInterface<Vec2i> {
protected:
    RateUsScreenshotTest() : MenuFixture(Vec2(GetParam())), window_(GetParam().x, GetParam().y) {}
    void SetUp() override {
        SR_REQUIRE_GL(window_);
        window_.Attach(engine_);
    }
    void TearDown() override {
        if (window_.Ok()) window_.Detach(engine_);
    }
    std::string Name(const char* what) const {
        return std::string(what) + "_" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    }

    TestSupport::GlTestWindow window_;
};

TEST_P(RateUsScreenshotTest, TheRequestIsDrawnOverTheMenuBeforeAndAfterARating) {
    ASSERT_NE(Load("MenuPanel"), nullptr);
    Platform::SceneNode* root = Load("RateUsPanel");
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<Game::RateUsPanel>();
    Frames(2);
    Save::LevelSaveData::SetLevel(3);
    Game::EventManager::OnGameplayFinished(true);
    Game::EventManager::OnGameStateChanged(Game::GameState::FinishSuccess, Game::GameState::Menu);
    Frames(10);
    Tap(&panel->starButtons[3]->Node());
    Frames(2);
    const Image asked = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(asked, Name("rate_us"));
    EXPECT_GT(TestSupport::ColourCount(asked, 3), 30u);
    const uint8_t* middle = asked.At(asked.width / 2, asked.height / 2 - asked.height / 8);
    EXPECT_GT(middle[2], middle[1]) << "the purple card over the middle";

    Tap(&panel->rateButton->Node());
    Frames(2);
    const Image thanked = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(thanked, Name("rate_us_thanks"));
    EXPECT_GT(TestSupport::ColourCount(thanked, 3), 30u);
}

INSTANTIATE_TEST_SUITE_P(Screens, RateUsScreenshotTest,
                         testing::Values(Vec2i(540, 960), Vec2i(720, 1280), Vec2i(768, 1024)));

}  // namespace
