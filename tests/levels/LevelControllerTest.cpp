/*
 * Drives a level controller through small made-up catalogues and checks which level it picks from
 * the stored level number, the order string and the random flag, then what building that level
 * leaves behind. The controller works out its position in its first frame, so a test stores the
 * level number before creating one, or asks it to recalculate afterwards. Choosing a level and
 * building it are separate steps: the first fixture is enough for choosing, and the second adds a
 * level creator and a count of load announcements for tests that build. The last test takes its
 * controller from a loaded scene instead.
 */
#include "game/EventManager.h"
#include "game/PlayerController.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "levels/LevelFixture.h"
#include "levels/RuntimeLevelCreator.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneLoader.h"
#include "save/LevelSaveData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace LevelTests {
namespace {

using RunnerTools::Scripts::LevelController;
using RunnerTools::Scripts::LevelData;
using RunnerTools::Scripts::PlayerController;
using RunnerTools::Scripts::RuntimeLevelCreator;
using Save::LevelSaveData;

class LevelControllerTest : public LevelFixture {
protected:
    // A new catalogue of levels with the given ids; `tutorials` marks some of them. Earlier
    // catalogues stay alive for the controllers that still hold them.
    void Catalogue(std::vector<int> ids, std::vector<int> tutorials = {}) {
        levels_.clear();
        for (int id : ids) {
            auto data = std::make_unique<LevelData>();
            data->levelID = id;
            // One plain part is enough where only the choice of level matters; a test that looks
            // at the track overwrites this before it builds.
            data->stageIDs = "straight";
            data->isTutorial = std::find(tutorials.begin(), tutorials.end(), id) != tutorials.end();
            levels_.push_back(data.get());
            owned_.push_back(std::move(data));
        }
    }
    // A level controller over the catalogue, after its first frame.
    LevelController* Controller(const std::string& order, bool random) {
        auto* node = Node("Levels");
        auto* c = node->AddComponent<LevelController>();
        // The settings must be in place before the frame runs, because the controller checks the
        // order in it: complaints about the order are already logged when this helper returns.
        c->levelOrder = order;
        c->isRandomActive = random;
        c->levelData = levels_;
        Frames(1);
        return c;
    }
    static std::vector<int> Ids(const std::vector<LevelData*>& list) {
        std::vector<int> ids;
        for (auto* d : list) ids.push_back(d->levelID);
        return ids;
    }
    static size_t ErrorsWith(const std::string& piece) {
        size_t n = 0;
        // An error counts once however often it holds the piece, since the comparison with npos
        // adds either 0 or 1.
        for (const auto& e : Platform::Log::Errors()) n += e.find(piece) != std::string::npos;
        return n;
    }

    // Borrowed pointers into owned_, in the order the ids were given, so levels_[1] is the second
    // id's level and not the level with id 1.
    std::vector<LevelData*> levels_;
    std::vector<std::unique_ptr<LevelData>> owned_;
};

TEST_F(LevelControllerTest, OrderStringBecomesThePlaySequence) {
    struct Case {
        const char* order;
        std::vector<int> sequence;
        std::vector<int> invalid;  // reported with the fixed text
    };
    // With levels 1 to 3 in the catalogue, spaces are trimmed, repeats are kept and "+1" reads as
    // 1. Text that is not a whole number (x, 1.5, 3x, a blank) or does not fit an int is dropped
    // without the "Invalid level id" message. A number that parses but names no level, such as 7,
    // 0 or -1, is dropped with it.
    const Case cases[] = {
        {" 3, 1 ,x, 2 , 7 ", {3, 1, 2}, {7}},
        {"2,2,+1", {2, 2, 1}, {}},
        {"1.5, 2, 3x, , 99999999999", {2}, {}},
        {"-1, 0, 1", {1}, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        Catalogue({1, 2, 3});
        // Cleared for each case, or the counts below would include reports from the cases before
        // it.
        Platform::Log::ClearErrors();
        LevelController* controller = Controller(c.order, false);
        EXPECT_EQ(Ids(controller->OrderedLevelData()), c.sequence);
        EXPECT_EQ(ErrorsWith("Invalid level id: "), c.invalid.size());
        // The match is by substring, so a case must not list an invalid id that begins another
        // one: 1 would also match a report about 10.
        for (int id : c.invalid) EXPECT_EQ(ErrorsWith("Invalid level id: " + std::to_string(id)), 1u);
    }
}

// The random pool is drawn from the whole catalogue and not from the order: level 4 is in it
// although the order leaves it out, while tutorials 1 and 3 are taken out.
TEST_F(LevelControllerTest, TutorialsArePlayedInOrderButNeverAtRandom) {
    Catalogue({1, 2, 3, 4}, {1, 3});
    LevelController* controller = Controller("1, 2, 3", true);
    EXPECT_EQ(Ids(controller->OrderedLevelData()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(controller->RandomLevelData()), (std::vector<int>{2, 4}));
}

TEST_F(LevelControllerTest, PositionComesFromTheStoredLevel) {
    struct Case {
        bool random;
        int stored;
        bool expectRandom;
        int expectIndex;      // -1: any random pool index
        int expectLevel = 0;  // 0: the stored one
    };
    // With random levels off the index is (stored - 1) modulo the sequence length: 4 gives 3 % 3 =
    // 0 and 5 gives 4 % 3 = 1. With them on, a stored number below 3 gives its own place and a
    // number from 3 up gives a random level.
    const Case cases[] = {
        {false, 1, false, 0},
        {false, 3, false, 2},
        {false, 4, false, 0},
        {false, 5, false, 1},
        {true, 1, false, 0},
        {true, 2, false, 1},
        {true, 3, true, -1},  // at L = N the last ordered level
                              // is already a random one
        {true, 9, true, -1},
        {false, 0, false, 0, 1},  // a stored 0 is no level: it is played as level 1
    };
    Catalogue({1, 2, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE("random " + std::to_string(c.random) + ", stored " + std::to_string(c.stored));
        LevelSaveData::SetLevel(c.stored);
        LevelController* controller = Controller("1,2,3", c.random);
        EXPECT_EQ(controller->levelCount, c.expectLevel ? c.expectLevel : c.stored);
        EXPECT_EQ(controller->IsRandom(), c.expectRandom);
        if (c.expectIndex >= 0)
            EXPECT_EQ(controller->CurrentLevelIndex(), c.expectIndex);
        else
            EXPECT_LT(controller->CurrentLevelIndex(), 3);
    }
}

// Reaching level 3 by playing on still gives index 2 with random levels on, whereas a controller
// that starts with 3 stored goes straight to a random one. Only the step to level 4 leaves the
// sequence here.
TEST_F(LevelControllerTest, PlayingOnWalksTheSequenceThenRandomOrWrapsAround) {
    for (bool random : {true, false}) {
        SCOPED_TRACE(random ? "random levels" : "wrapping");
        LevelSaveData::SetLevel(1);
        Catalogue({1, 2, 3});
        LevelController* controller = Controller("1,2,3", random);
        std::vector<int> indices{controller->CurrentLevelIndex()};
        for (int i = 0; i < 3; ++i) {
            controller->IncreaseLevel();
            // A random pick has no predictable index, so -1 stands in for it.
            indices.push_back(controller->IsRandom() ? -1 : controller->CurrentLevelIndex());
        }
        EXPECT_EQ(indices, random ? (std::vector<int>{0, 1, 2, -1}) : (std::vector<int>{0, 1, 2, 0}));
        // Wrapping resets only the index; the stored number keeps counting, three steps from 1 to
        // 4 in both modes.
        EXPECT_EQ(LevelSaveData::GetLevel(), 4);
        EXPECT_EQ(controller->levelCount, 4);
    }
}

// After a retry the index and the stored number no longer agree: the level stays at index 1 while
// 3 is stored, and a controller created from that 3 would start at index 2.
TEST_F(LevelControllerTest, RetryKeepsTheLevelButRaisesTheStoredNumber) {
    Catalogue({1, 2, 3});
    LevelSaveData::SetLevel(2);
    LevelController* controller = Controller("1,2,3", false);
    controller->IncreaseLevel(true);
    EXPECT_EQ(controller->CurrentLevelIndex(), 1);
    EXPECT_EQ(LevelSaveData::GetLevel(), 3);
}

TEST_F(LevelControllerTest, SteppingBack) {
    Catalogue({1, 2, 3});
    LevelController* controller = Controller("1,2,3", false);
    // A step back at the start of the sequence stays on level 1, so the stored number does not
    // drop to 0.
    controller->DecreaseLevel();
    EXPECT_EQ(LevelSaveData::GetLevel(), 1);
    EXPECT_EQ(controller->CurrentLevelIndex(), 0);
    EXPECT_FALSE(controller->IsRandom());

    // Past the sequence a step back is a random level, with random levels on or not.
    LevelSaveData::SetLevel(5);
    // Storing a number does not move a controller that already exists; it has to be told to read
    // it again.
    controller->CalculateCurrentLevelIndex();
    controller->DecreaseLevel();
    EXPECT_EQ(LevelSaveData::GetLevel(), 4);
    // The way a level is reached matters: a controller created with 4 stored and random levels off
    // would wrap to index 0 instead.
    EXPECT_TRUE(controller->IsRandom());
}

class LevelBuildTest : public LevelControllerTest {
protected:
    LevelBuildTest() {
        auto* creatorNode = Node("LevelCreator");
        creator_ = creatorNode->AddComponent<RuntimeLevelCreator>();
        creator_->sampleLevel = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/SampleLevel");
        creator_->finishTemplate = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/Finish");
        Game::EventManager::LevelLoaded.Subscribe(this, [this] { ++loaded_; });
    }
    LevelController* BuildingController(const std::string& order, bool random) {
        LevelController* c = Controller(order, random);
        // Set after the controller's first frame, which builds nothing; they have to be there
        // before PrepareNewLevel.
        c->runtimeLevelCreator = creator_;
        c->playerControllerTemplate = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/Player");
        return c;
    }

    RuntimeLevelCreator* creator_ = nullptr;
    // Counts over the whole test and is not reset between builds, so the expected values are
    // running totals.
    int loaded_ = 0;
};

TEST_F(LevelBuildTest, BuildingALevelHandsItsTrackToAFreshShoe) {
    Catalogue({1, 2});
    // The controller gets this same object, so the change reaches the build; the stored 2 selects
    // it.
    levels_[1]->stageIDs = "straight, turn";
    LevelSaveData::SetLevel(2);
    LevelController* controller = BuildingController("1,2", false);
    controller->PrepareNewLevel();

    EXPECT_EQ(loaded_, 1);
    EXPECT_EQ(controller->activeLevelData, levels_[1]);
    EXPECT_EQ(controller->currentLevelID, 2);
    ASSERT_TRUE(controller->activeLevel);
    ASSERT_TRUE(controller->playerController);
    // Two stages and the finish bring one path each.
    EXPECT_EQ(controller->activeLevel->splineList.size(), 3u);
    EXPECT_EQ(controller->playerController->splineList, controller->activeLevel->splineList);

    // On its first frame the shoe stands on the new track, startDistance along it.
    Frames(1);
    EXPECT_NEAR(controller->playerController->Node().Position().z, 2.0f, 1e-3f);
}

TEST_F(LevelBuildTest, AFailedRunRebuildsTheSameLevelAndDropsTheOldOne) {
    Catalogue({1, 2, 3});
    LevelController* controller = BuildingController("1,2,3", true);
    controller->PrepareNewLevel();
    Frames(1);
    // These are handles that turn false once their object is destroyed, which is how the checks
    // below see that the old level and shoe are gone.
    auto oldLevel = controller->activeLevel;
    auto oldPlayer = controller->playerController;
    LevelData* first = controller->activeLevelData;

    // No IncreaseLevel in between, as after a failed run, so the same level must come back even
    // with random levels on.
    controller->PrepareNewLevel();
    EXPECT_EQ(controller->activeLevelData, first);
    EXPECT_EQ(loaded_, 2);
    Frames(1);
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(oldPlayer);
    EXPECT_TRUE(controller->activeLevel);

    // Only the new level's shoe hears the run start.
    Game::EventManager::OnGameplayStarted();
    EXPECT_TRUE(controller->playerController->isActive);
    // The old shoe's subscription has to go with it, or a dropped shoe would still be called when
    // a run starts.
    EXPECT_EQ(Game::EventManager::GameplayStarted.SubscriberCount(), 1u);
}

TEST_F(LevelBuildTest, NoUsableLevelsFallBackAndAreReported) {
    // Nothing in the order: the catalogue's first level is played.
    Catalogue({4, 5}, {4, 5});
    // Neither 8 nor 9 is in the catalogue, and both levels are tutorials, so the sequence and the
    // random pool are both empty.
    LevelController* controller = BuildingController("8, 9", true);
    EXPECT_TRUE(ErrorMentions({"names no level of the catalogue"}));
    Platform::Log::ClearErrors();
    controller->PrepareNewLevel();
    EXPECT_EQ(controller->activeLevelData, levels_[0]);
    EXPECT_EQ(loaded_, 1);

    // A random level due with only tutorials: the order is played instead.
    Catalogue({1, 2}, {1, 2});
    // Level 4 lies past the two ordered levels, so a random one is due, but the pool is empty. The
    // fallback wraps through the order: (4 - 1) % 2 = 1, the second level.
    LevelSaveData::SetLevel(4);
    controller = BuildingController("1, 2", true);
    ASSERT_TRUE(controller->IsRandom());
    controller->PrepareNewLevel();
    EXPECT_EQ(controller->activeLevelData, levels_[1]);
    EXPECT_TRUE(ErrorMentions({"random level is due", "tutorial"}));

    // An empty catalogue builds nothing and says so.
    Catalogue({});
    controller = BuildingController("1", false);
    controller->PrepareNewLevel();
    EXPECT_EQ(controller->activeLevelData, nullptr);
    EXPECT_FALSE(controller->activeLevel);
    EXPECT_TRUE(ErrorMentions({"no level to build"}));
}

TEST_F(LevelBuildTest, TestModesBuildTheChosenLevel) {
    Catalogue({1, 2});
    LevelController* controller = BuildingController("1,2", false);
    EXPECT_FALSE(controller->debugMode);

    controller->debugMode = true;
    controller->levelTestMode = LevelController::LevelTestMode::ID;
    controller->testLevelID = 2;
    controller->PrepareNewLevel();
    EXPECT_EQ(controller->currentLevelID, 2);

    // An id that is not in the catalogue still gets a level built, here level 1.
    controller->testLevelID = 42;
    controller->PrepareNewLevel();
    EXPECT_EQ(controller->currentLevelID, 1);

    controller->levelTestMode = LevelController::LevelTestMode::Template;
    controller->testLevelTemplate =
        Platform::AssetCache::Load<Platform::NodeTemplate>("templates/HandBuiltLevel");
    controller->PrepareNewLevel();
    // A level built from a template has no catalogue entry, which the id -1 shows.
    EXPECT_EQ(controller->currentLevelID, -1);
    ASSERT_TRUE(controller->activeLevel);
    EXPECT_EQ(controller->playerController->splineList.size(), 1u);
    EXPECT_EQ(loaded_, 2);  // a hand-built level announces nothing
}

}  // namespace
}  // namespace LevelTests

namespace LevelTests {
namespace {

// The scene brings its own controller and level creator, so the fixture without a creator is used;
// a second one would make the search for "LevelCreator" ambiguous.
TEST_F(LevelControllerTest, AuthoredSceneBuildsItsLevels) {
    ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/run", engine_.MainScene()));
    Frames(1);
    EXPECT_FALSE(ErrorMentions({"scenes/run"}));
    auto* controller = engine_.MainScene().Find("Levels")->GetComponent<LevelController>();
    ASSERT_NE(controller, nullptr);

    controller->PrepareNewLevel();
    ASSERT_TRUE(controller->activeLevel);
    EXPECT_EQ(controller->currentLevelID, 1);
    EXPECT_EQ(controller->activeLevel->splineList.size(), 4u);  // three stages and the finish
    controller->IncreaseLevel();
    // IncreaseLevel only moves the position; the next level appears when it is prepared.
    controller->PrepareNewLevel();
    EXPECT_EQ(controller->currentLevelID, 2);
    Frames(1);
    // Built levels hang under the creator, so a single child after a frame means the first level
    // was removed when the second replaced it.
    EXPECT_EQ(engine_.MainScene().Find("LevelCreator")->ChildCount(), 1u);
}

}  // namespace
}  // namespace LevelTests
