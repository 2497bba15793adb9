// A picture of every screen of the game, drawn by the real renderer in a hidden window:
// loading, menu, the run, the finish's verdicts, success, fail, no connection and the open
// settings. Each is saved under the build folder's screenshots/ for people to look at, and
// must not be blank.
#include "app/AutoPlayer.h"
#include "game/GameManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/render/GlTestWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"
#include "support/ImageChecks.h"
#include "ui/menu/MenuPanel.h"
#include "ui/settings/SettingsPanel.h"

#include <algorithm>
#include <string>
#include <vector>

using Game::GameManager;
using Game::GameState;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class GameScreensTest : public TestSupport::GameFixture {
protected:
    explicit GameScreensTest(int width = kWidth, int height = kHeight) : window_(width, height) {
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        Platform::Screen::SetSize(width, height);
    }
    ~GameScreensTest() override { Platform::Screen::Reset(); }

    void Load() {
        player_ = std::make_unique<App::AutoPlayer>(engine_);
        player_->leaveWithoutButtons = false;
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    }
    GameState State() const { return GameManager::Instance()->CurrentGameState(); }
    // Frames until the state is reached; only the pictures taken are drawn.
    bool PlayUntil(GameState state, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (State() == state) return true;
            Step();
        }
        return State() == state;
    }
    void Play(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) Step();
    }
    void Step() {
        player_->BeforeFrame();
        engine_.Step(1.0f / 60.0f);
    }
    // Time passing while the player only looks.
    void Watch(float seconds) { engine_.StepFrames(static_cast<int>(seconds * 60), 1.0f / 60.0f); }
    // Draws the screen, saves it and checks that it shows something.
    void Shoot(const std::string& name) {
        window_.Attach(engine_);
        const Platform::Image image = window_.Frame(engine_);
        window_.Detach(engine_);
        const std::string path = TestSupport::GlTestWindow::Save(image, "screen_" + name);
        EXPECT_GT(TestSupport::ColourCount(image), 24u) << name << " looks blank: " << path;
    }
    void TapCentreOf(const Platform::Button& button) {
        const Platform::Vec2 at = button.Node().GetComponent<Platform::UiRect>()->WorldBounds().Center();
        auto& ui = engine_.GetSystem<Platform::UiSystem>();
        ui.PointerDown(5, at);
        ui.PointerUp(5, at);
    }

    TestSupport::GlTestWindow window_;
    std::unique_ptr<App::AutoPlayer> player_;
};

TEST_F(GameScreensTest, AWonRunFromLoadingToTheRewardAndTheSettings) {
    SR_REQUIRE_GL(window_);
    Load();
    Play(0.3f);
    Shoot("loading");
    ASSERT_TRUE(PlayUntil(GameState::Menu, 5));
    Play(0.2f);
    Shoot("menu");

    // The settings, opened from the menu's own button and closed again before the run.
    auto* menu = engine_.MainScene().Container().GetComponentInChildren<UI::Panels::MenuPanel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->settingsButton);
    TapCentreOf(*menu->settingsButton);
    Play(0.6f);
    Shoot("settings");
    auto* settings = dynamic_cast<UI::Panels::SettingsPanel*>(menu->settingsPanel.Get());
    ASSERT_NE(settings, nullptr);
    TapCentreOf(*settings->backButton);
    Play(0.6f);

    ASSERT_TRUE(PlayUntil(GameState::Gameplay, 5));
    Play(4);
    Shoot("gameplay");
    int finishes = 0;
    Game::EventManager::FinishStage.Subscribe(&finishes, [&] { ++finishes; });
    for (int frame = 0; frame < 90 * 60 && finishes == 0; ++frame) Step();
    ASSERT_EQ(finishes, 1);
    Play(2.2f);
    Shoot("verdicts");
    ASSERT_TRUE(PlayUntil(GameState::FinishSuccess, 10));
    Watch(2.5f);
    Shoot("success");
}

// The loading screen, drawn frame by frame as a player sees it, builds every UI program the
// menu draws with, so opening the menu makes the GL driver build none.
TEST_F(GameScreensTest, TheMenuOpensWithEveryUiProgramBuiltDuringTheLoadingScreen) {
    SR_REQUIRE_GL(window_);
    Load();
    window_.Attach(engine_);
    for (int frame = 0; frame < 10 * 60 && State() != GameState::Menu; ++frame) window_.Frame(engine_);
    ASSERT_EQ(State(), GameState::Menu);
    EXPECT_TRUE(window_.Renderer().WarmedUp());
    const int built = window_.Renderer().Canvases().ProgramsBuilt();
    for (int frame = 0; frame < 30; ++frame) window_.Frame(engine_);
    EXPECT_EQ(window_.Renderer().Canvases().ProgramsBuilt(), built);
    window_.Detach(engine_);
}

TEST_F(GameScreensTest, ALostRunAndNoConnection) {
    SR_REQUIRE_GL(window_);
    Save::LevelSaveData::SetLevel(3);
    Load();
    player_->hitObstacles = true;
    ASSERT_TRUE(PlayUntil(GameState::Gameplay, 8));
    ASSERT_TRUE(PlayUntil(GameState::FinishFail, 90)) << Platform::EnumName(State());
    Watch(1.0f);
    Shoot("fail");
    ASSERT_TRUE(PlayUntil(GameState::Menu, 10));

    internet_->SetOnline(false);
    ASSERT_TRUE(PlayUntil(GameState::NoConnection, 5));
    Play(0.8f);
    Shoot("no_connection");
}

// A wider 3:4 tablet and a small phone: the menu still fits.
class TabletScreensTest : public GameScreensTest {
protected:
    TabletScreensTest() : GameScreensTest(768, 1024) {}
};
class SmallPhoneScreensTest : public GameScreensTest {
protected:
    SmallPhoneScreensTest() : GameScreensTest(360, 640) {}
};

TEST_F(TabletScreensTest, TheMenu) {
    SR_REQUIRE_GL(window_);
    Load();
    ASSERT_TRUE(PlayUntil(GameState::Menu, 5));
    Watch(0.3f);
    Shoot("menu_tablet");
}

TEST_F(SmallPhoneScreensTest, TheMenu) {
    SR_REQUIRE_GL(window_);
    Load();
    ASSERT_TRUE(PlayUntil(GameState::Menu, 5));
    Watch(0.3f);
    Shoot("menu_small_phone");
}

}  // namespace
