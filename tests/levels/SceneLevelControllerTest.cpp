/*
 * Maps the saved level number onto a list of scene names and checks how scenes are loaded and
 * replaced. Controller fills the list and has the index worked out, after which tests move the
 * level and call PrepareNewLevel. Loading finishes in later frames, so scenes are counted after
 * stepping. The saved level comes from the store of LevelFixture, and the three level events are
 * static and outlive a single controller.
 */
#include "levels/LevelFixture.h"
#include "levels/SceneLevelController.h"
#include "platform/core/Engine.h"
#include "save/LevelSaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LevelTests {
namespace {

using RunnerTools::Scripts::SceneLevelController;

class SceneLevelControllerTest : public LevelFixture {
protected:
    // The names must be in place before the index is calculated, because it depends on how many
    // there are.
    SceneLevelController* Controller(std::vector<std::string> levels) {
        auto* node = Node("SceneLevels");
        auto* c = node->AddComponent<SceneLevelController>();
        c->levels = std::move(levels);
        c->CalculateCurrentLevelIndex();
        return c;
    }
    // Returns a count instead of a yes or no, so a scene loaded twice would show up as 2.
    size_t SceneCount(const std::string& name) {
        size_t n = 0;
        for (auto& s : engine_.Scenes()) n += s->Name() == name;
        return n;
    }
};

TEST_F(SceneLevelControllerTest, PositionCyclesThroughTheSceneNames) {
    Save::LevelSaveData::SetLevel(5);
    SceneLevelController* c = Controller({"level_a", "level_b", "level_c"});
    // Levels count from 1: (5 - 1) % 3 = 1, and after two steps up (7 - 1) % 3 = 0.
    EXPECT_EQ(c->Index(), 1);
    c->IncreaseLevel();
    c->IncreaseLevel();
    EXPECT_EQ(c->Index(), 0);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 7);
    c->DecreaseLevel();
    // Stepping down leaves both the index and the saved level as they were.
    EXPECT_EQ(c->Index(), 0);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 7);
}

TEST_F(SceneLevelControllerTest, NextSceneIsAnnouncedBeforeItLoadsAndReplacesThePreviousOne) {
    SceneLevelController* c = Controller({"level_a", "level_b"});
    std::vector<std::string> calls;
    SceneLevelController::OnLevelLoaded.Subscribe(this, [&](std::string name) {
        // The suffix would appear if the scene were already there when it is announced. The
        // expected list has none, which proves the order.
        calls.push_back("loaded " + name + (SceneCount(name) ? " (exists)" : ""));
    });
    SceneLevelController::OnLevelCompleted.Subscribe(
        this, [&](std::string name) { calls.push_back("completed " + name); });
    SceneLevelController::OnPreLevelDestroyed.Subscribe(this, [&] { calls.push_back("destroying"); });

    int finished = 0;
    c->PrepareNewLevel([&] { ++finished; });
    // The callback may not run inside PrepareNewLevel; it comes with the next frame.
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SceneCount("level_a"), 1u);

    c->IncreaseLevel();
    c->PrepareNewLevel();
    Frames(2);
    EXPECT_EQ(SceneCount("level_a"), 0u);
    EXPECT_EQ(SceneCount("level_b"), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded level_a", "destroying", "completed level_a",
                                               "loaded level_b"}));

    // The handlers hold references to local variables of this test, so they must be gone before it
    // returns.
    SceneLevelController::OnLevelLoaded.Clear();
    SceneLevelController::OnLevelCompleted.Clear();
    SceneLevelController::OnPreLevelDestroyed.Clear();
}

TEST_F(SceneLevelControllerTest, NoSceneNamesLoadNothing) {
    SceneLevelController* c = Controller({});
    // An empty list must give index 0 without taking a remainder by zero.
    EXPECT_EQ(c->Index(), 0);
    c->PrepareNewLevel();
    Frames(1);
    EXPECT_FALSE(c->HasLevel());
    EXPECT_TRUE(ErrorMentions({"names no scene"}));
}

}  // namespace
}  // namespace LevelTests
