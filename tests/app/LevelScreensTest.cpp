// Pictures of a run on the first level, one in the middle of the game and the last one, at
// the start, half-way and at the finish, drawn by the real renderer in a hidden window and
// saved under the build folder's screenshots/ for people to look at. None may be blank.
#include "app/AutoPlayer.h"
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/PlayerController.h"
#include "levels/LevelController.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/render/GlTestWindow.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"
#include "support/ImageChecks.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

using Game::GameManager;
using Game::GameState;

namespace {

// The highest level number the game ships: the largest n of its levels/Level<n>.json.
int LastLevel() {
    // Stays 0 when no file name matches, which the test turns into a failure by asking for at
    // least 1.
    int last = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SR_SOURCE_ASSETS) + "/levels")) {
        const std::string file = entry.path().filename().string();
        // "Level" and ".json" take five characters each, so what lies between them is the number:
        // "Level12.json" has 12 characters and gives substr(5, 2), "12". For other names the slice
        // means nothing, and the test below drops them. "Level.json" has exactly 10 characters,
        // gives an empty string and is skipped as well.
        const std::string digits = file.size() > 10 ? file.substr(5, file.size() - 10) : std::string();
        if (file.rfind("Level", 0) != 0 || !file.ends_with(".json") || digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Compared as numbers, because directory entries come in no set order and as text "9"
        // would sort after "12". The digit check above keeps stoi from meeting text it cannot
        // read.
        last = std::max(last, std::stoi(digits));
    }
    return last;
}

// A place in the level list instead of a number, since test parameters are fixed before the levels
// folder is read.
enum class Which { First, Middle, Last };

class LevelScreensTest : public TestSupport::ShippedGameFixture, public testing::WithParamInterface<Which> {
protected:
    LevelScreensTest() : window_(540, 960) {}

    GameState State() const { return GameManager::Instance()->CurrentGameState(); }
    // The built-in player acts first, so its input is there for the frame the engine then steps.
    void Step() {
        player_->BeforeFrame();
        engine_.Step(1.0f / 60.0f);
    }
    void Play(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) Step();
    }
    // The window is attached for this one frame, so the thousands of frames played between
    // pictures are not drawn.
    void Shoot(const std::string& name) {
        window_.Attach(engine_);
        const Platform::Image image = window_.Frame(engine_);
        window_.Detach(engine_);
        const std::string path = TestSupport::GlTestWindow::Save(image, name);
        EXPECT_GT(TestSupport::ColourCount(image), 24u) << name << " looks blank: " << path;
    }

    TestSupport::GlTestWindow window_;
    // Null until the test body makes it, so Step and Play must not be called earlier.
    std::unique_ptr<App::AutoPlayer> player_;
};

TEST_P(LevelScreensTest, ARunAtItsStartHalfWayAndAtTheFinish) {
    SR_REQUIRE_GL(window_);
    const int last = LastLevel();
    ASSERT_GE(last, 1);
    // With 10 levels the middle is (10 + 1) / 2 = 5. With a single level all three parameters play
    // level 1 and write the same picture names.
    const int level = GetParam() == Which::First ? 1 : GetParam() == Which::Middle ? (last + 1) / 2 : last;
    // Saved before the scene is loaded, so that the game comes up on this level.
    Save::LevelSaveData::SetLevel(level);
    player_ = std::make_unique<App::AutoPlayer>(engine_);
    ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    auto* levels = GameManager::Instance()->gameplayController->levelController.Get();
    ASSERT_NE(levels, nullptr);

    const std::string name = "level" + std::to_string(level) + "_";
    for (int frame = 0; frame < 8 * 60 && State() != GameState::Gameplay; ++frame) Step();
    ASSERT_EQ(State(), GameState::Gameplay);
    // Catches a file the game does not list: with Level12.json in the folder and 11 levels in the
    // game, this fails.
    ASSERT_GE(levels->OrderedLevelData().size(), static_cast<size_t>(last))
        << "a level file the game does not play";
    Play(0.5f);
    Shoot(name + "start");

    RunnerTools::Scripts::PlayerController* shoe = levels->playerController.Get();
    ASSERT_NE(shoe, nullptr);
    // Rounded down: a track of 9 splines is half done at index 4.
    const int halfway = static_cast<int>(shoe->splineList.size()) / 2;
    bool shotHalfway = false;
    int finishes = 0;
    Game::EventManager::FinishStage.Subscribe(&finishes, [&] { ++finishes; });
    // Up to 9000 frames, or 150 seconds of game time. A lost run also ends here, by running out of
    // frames with finishes still 0.
    for (int frame = 0; frame < 150 * 60 && finishes == 0; ++frame) {
        Step();
        // Half the track's stages behind it.
        if (!shotHalfway && shoe->SplineIndex() >= halfway) {
            shotHalfway = true;
            Shoot(name + "halfway");
        }
    }
    // Does not stop the test, so the finish is still checked and pictured when the half-way
    // picture was missed.
    EXPECT_TRUE(shotHalfway);
    ASSERT_EQ(finishes, 1) << "level " << level << " did not reach the finish";
    Play(2.5f);
    Shoot(name + "finish");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScreensTest, testing::Values(Which::First, Which::Middle, Which::Last),
                         [](const testing::TestParamInfo<Which>& param) {
                             // Names the tests First, Middle and Last in place of the default 0, 1
                             // and 2.
                             return std::string(param.param == Which::First    ? "First"
                                                : param.param == Which::Middle ? "Middle"
                                                                               : "Last");
                         });

}  // namespace
