// Pictures of the menu, and of the menu with the settings open, on a phone and on a tablet,
// drawn through a real GL context under the build folder's screenshots/ (for a person to
// look at). Checked here: the frame is not blank, the bar is drawn along the bottom and the
// settings card covers the middle. Skips when no GL window can be made.
#include "platform/render/GlTestWindow.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "support/ImageChecks.h"
#include "ui/menu/MenuFixture.h"

#include <string>

using Platform::Image;
using Platform::Vec2;
using Platform::Vec2i;

namespace {

class MenuScreenshotTest : public TestSupport::MenuFixture, public testing::WithParamInterface<Vec2i> {
protected:
    MenuScreenshotTest() : MenuFixture(Vec2(GetParam())), window_(GetParam().x, GetParam().y) {}
    void SetUp() override {
        SR_REQUIRE_GL(window_);
        window_.Attach(engine_);
    }
    void TearDown() override {
        if (!window_.Ok()) return;
        window_.Detach(engine_);
    }
    // The large target shoe another panel shows over the middle of the menu, for the look.
    void StandInTargetShoe() {
        Platform::SceneNode* shoe = canvas_->CreateChild("TargetShoeStandIn");
        auto* rect = shoe->AddComponent<Platform::UiRect>();
        rect->SetSizeDelta({700, 700});
        auto* image = shoe->AddComponent<Platform::UiImage>();
        image->sprite = Platform::AssetCache::Load<Platform::Sprite>("sprites/targets/level7.png");
        image->preserveAspect = true;
        image->raycastTarget = false;
    }
    std::string Name(const char* what) const {
        return std::string(what) + "_" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    }
    static bool Purple(const uint8_t* p) { return p[2] > p[1] + 25 && p[0] > p[1] && p[1] < 120; }

    TestSupport::GlTestWindow window_;
};

TEST_P(MenuScreenshotTest, TheMenuAndItsSettingsAreDrawn) {
    StandInTargetShoe();  // under the menu, as in the game, so the settings card covers it
    Platform::SceneNode* menu = Load("MenuPanel");
    ASSERT_NE(menu, nullptr);
    Frames(40);
    const Image shot = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(shot, Name("menu"));
    EXPECT_GT(TestSupport::ColourCount(shot, 3), 60u);
    const int w = shot.width, h = shot.height;
    EXPECT_TRUE(Purple(shot.At(w / 20, h - 4))) << "the bar along the bottom";
    EXPECT_TRUE(Purple(shot.At(w - w / 20, h - 4)));

    Get<UI::Panels::SettingsPanel>(menu, "SettingsPanel")->ShowPanel();
    Frames(10);
    const Image open = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(open, Name("menu_settings"));
    EXPECT_TRUE(Purple(open.At(w / 2, h / 2))) << "the card over the middle";
    // The backdrop dims what is left of the menu.
    const uint8_t* before = shot.At(w / 30, h / 5);
    const uint8_t* after = open.At(w / 30, h / 5);
    EXPECT_LT(after[0] + after[1] + after[2], (before[0] + before[1] + before[2]) / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreenshotTest, testing::Values(Vec2i(540, 960), Vec2i(768, 1024)));

}  // namespace
