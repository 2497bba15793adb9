/*
 * Builds levels from comma-separated stage ids and checks how the parts are joined, what is
 * reported and what is left out. Build fills one LevelData and passes it to the creator, which
 * returns a LevelManager whose spline list holds the stages in order with the finish last.
 * ExpectChained then walks that list and compares neighbouring ends. Error expectations read the
 * shared log, so tests that care about fresh reports clear it first.
 */
#include "levels/FinishController.h"
#include "levels/LevelData.h"
#include "levels/LevelFixture.h"
#include "levels/LevelManager.h"
#include "levels/RuntimeLevelCreator.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/math/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace LevelTests {
namespace {

using Platform::SplinePath;
using Platform::Vec3;
using RunnerTools::Scripts::LevelData;
using RunnerTools::Scripts::LevelManager;
using RunnerTools::Scripts::RuntimeLevelCreator;

// Gives the unsigned angle, from 0 to 180. The clamp is needed because rounding can put the dot
// product of two unit vectors just above 1, where acos returns NaN. Neither vector may be zero,
// since normalizing it would give NaN too.
float DegreesBetween(const Vec3& a, const Vec3& b) {
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * Platform::kRadToDeg;
}

class RuntimeLevelCreatorTest : public LevelFixture {
protected:
    // The LevelFixture constructor has already pointed the asset root at the level fixtures, so
    // both templates and the creator's own data come from there.
    RuntimeLevelCreatorTest() {
        creatorNode_ = Node("LevelCreator");
        creator_ = creatorNode_->AddComponent<RuntimeLevelCreator>();
        creator_->sampleLevel = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/SampleLevel");
        creator_->finishTemplate = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/Finish");
    }

    // One LevelData serves repeated calls and is overwritten by each. The default id of 5 is what
    // the expected "Level 5" in names and error texts rests on.
    LevelManager* Build(const std::string& stageIDs, int id = 5) {
        data_.levelID = id;
        data_.stageIDs = stageIDs;
        return creator_->CreateLevel(data_);
    }

    // Each spline starts where the one before ended, heading the way it ended.
    static void ExpectChained(const LevelManager& level) {
        // Starting at 1 gives each spline a predecessor. A list of one spline passes without a
        // check, so tests assert the list size first.
        for (size_t i = 1; i < level.splineList.size(); ++i) {
            const SplinePath& before = *level.splineList[i - 1];
            const SplinePath& after = *level.splineList[i];
            SCOPED_TRACE("spline " + std::to_string(i));
            const Vec3 end = before.EvaluatePosition(1.0);
            const Vec3 start = after.EvaluatePosition(0.0);
            EXPECT_NEAR(glm::length(end - start), 0.0f, 1e-3f);
            EXPECT_LT(DegreesBetween(before.Evaluate(1.0).forward, after.Evaluate(0.0).forward), 0.01f);
        }
    }

    Platform::SceneNode* creatorNode_ = nullptr;
    RuntimeLevelCreator* creator_ = nullptr;
    // Also used directly by the preview test, which fills it without going through Build.
    LevelData data_;
};

// The log is not cleared here, because the duplicate may already be reported while the fixture's
// constructor adds the creator.
TEST_F(RuntimeLevelCreatorTest, CatalogueKeepsTheFirstOfTwoEntriesWithOneId) {
    const auto& table = creator_->StageIdTable();
    EXPECT_EQ(table.Count(), 5u);
    ASSERT_NE(table.Get("straight"), nullptr);
    EXPECT_EQ(*table.Get("straight"), "Straight");
    // Each comparison adds 0 or 1. A total of exactly 1 also shows that the table lookups above
    // did not report the duplicate again.
    size_t duplicates = 0;
    for (const auto& e : Platform::Log::Errors())
        duplicates += e.find("Duplicated stage id: straight") != std::string::npos;
    EXPECT_EQ(duplicates, 1u);
    // The entry whose id is not a string is reported, not taken.
    EXPECT_TRUE(ErrorMentions({"stageInfos[6]", "'id' and 'name'"}));
}

TEST_F(RuntimeLevelCreatorTest, OneStageLevelHasTheStageAtTheOriginAndTheFinishAtItsEnd) {
    LevelManager* level = Build("turn");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Node().Name(), "Level 5");
    EXPECT_EQ(level->Node().Parent(), creatorNode_);
    // The stage's spline and the finish's own: the shoe needs the last stretch too.
    ASSERT_EQ(level->splineList.size(), 2u);

    Platform::SceneNode& stage = level->splineList[0]->Node();
    // The first stage has no predecessor to meet, so its node goes to the origin. It still carries
    // a turn of 30 degrees about y.
    EXPECT_NEAR(glm::length(stage.Position()), 0.0f, 1e-5f);
    EXPECT_LT(Platform::Angle(stage.Rotation(), Platform::Euler(0, 30, 0)), 0.01f);

    ASSERT_TRUE(level->finishController);
    Platform::SceneNode& finish = level->finishController->Node();
    // The finish controller and the last spline share one node, so placing that node places both.
    EXPECT_EQ(&finish, &level->splineList[1]->Node());
    const SplinePath& turn = *level->splineList[0];
    // The last control point has index PointCount() - 1. The finish is compared with this point as
    // well as with the evaluated end, which ExpectChained looks at below.
    EXPECT_NEAR(glm::length(finish.Position() - turn.GetPointPosition(turn.PointCount() - 1)), 0.0f, 1e-4f);
    EXPECT_LT(DegreesBetween(finish.Forward(), turn.Evaluate(1.0).forward), 0.01f);
    ExpectChained(*level);
}

TEST_F(RuntimeLevelCreatorTest, PartTurnedNinetyDegreesIsTurnedToMeetThePreviousEnd) {
    LevelManager* level = Build("straight, side");
    ASSERT_EQ(level->splineList.size(), 3u);
    // The yaw is read through DeltaAngle below because Euler angles may give a turn of -90 as 270.
    // The difference from 0 folds both to -90.
    Platform::SceneNode& side = level->splineList[1]->Node();
    // Its start runs along +x in the template; the straight part ends heading +z.
    EXPECT_NEAR(Platform::DeltaAngle(0, side.EulerAngles().y), -90.0f, 0.01f);
    EXPECT_NEAR(glm::length(side.Position() - Vec3(0, 0, 10)), 0.0f, 1e-4f);
    ExpectChained(*level);
}

TEST_F(RuntimeLevelCreatorTest, LongerChainsStayContinuous) {
    LevelManager* level = Build("turn, side, straight_b, turn");
    // Four stages and the finish make five splines. Each joint depends on the placement before it,
    // so an error in one turn would carry on down the chain.
    ASSERT_EQ(level->splineList.size(), 5u);
    ExpectChained(*level);
}

TEST_F(RuntimeLevelCreatorTest, SuffixesAndBlanksNameTheSameParts) {
    Platform::Log::ClearErrors();
    LevelManager* plain = Build("straight,turn");
    // The id turn_2_b has to lead to the same part as turn, so more than one underscore may follow
    // the id. Spaces and tabs around the commas do not count either.
    LevelManager* written = Build("  straight_first ,\tturn_2_b  ");
    ASSERT_EQ(plain->splineList.size(), written->splineList.size());
    for (size_t i = 0; i < plain->splineList.size(); ++i) {
        EXPECT_EQ(plain->splineList[i]->Node().Name(), written->splineList[i]->Node().Name());
        EXPECT_NEAR(plain->splineList[i]->CalculateLength(), written->splineList[i]->CalculateLength(),
                    1e-4f);
    }
    // The decorated spelling has to be accepted silently, not merely recovered from after a
    // report.
    EXPECT_EQ(Platform::Log::ErrorCount(), 0u);
}

TEST_F(RuntimeLevelCreatorTest, StagesThatCannotBePlacedAreReportedAndLeftOut) {
    Platform::Log::ClearErrors();
    // Of six entries four fail, each in its own way: ghost is catalogued under a part that cannot
    // be loaded, bare has a part without a spline, nothing is not catalogued, and one entry is
    // blank. Straight, turn and the finish remain, which makes three splines.
    LevelManager* level = Build("straight, ghost, bare, nothing, , turn");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->splineList.size(), 3u);
    EXPECT_EQ(level->splineList[0]->Node().Name(), "Straight");
    EXPECT_EQ(level->splineList[1]->Node().Name(), "TurnRight");
    // The turn must join the straight part directly, so a stage that is left out may not move the
    // point where the next one starts.
    ExpectChained(*level);
    EXPECT_TRUE(ErrorMentions({"Level 5", "NoSuchPart", "'ghost'", "left out"}));
    EXPECT_TRUE(ErrorMentions({"Level 5", "NoSpline", "no spline path"}));
    EXPECT_TRUE(ErrorMentions({"Level 5", "'nothing'", "not in the stage catalogue"}));
    EXPECT_TRUE(ErrorMentions({"Level 5", "empty stage id"}));
    // The part without a path goes with the frame, so only drivable parts remain.
    Frames(1);
    EXPECT_EQ(level->Node().ChildCount(), 3u);
}

TEST_F(RuntimeLevelCreatorTest, LevelWithoutStagesIsTheFinishAlone) {
    Platform::Log::ClearErrors();
    // Blanks alone count as no stage ids, and the finish then takes the origin as a first stage
    // would.
    LevelManager* level = Build("   ");
    ASSERT_EQ(level->splineList.size(), 1u);
    EXPECT_EQ(&level->splineList[0]->Node(), &level->finishController->Node());
    EXPECT_NEAR(glm::length(level->finishController->Node().Position()), 0.0f, 1e-5f);
    EXPECT_TRUE(ErrorMentions({"Level 5", "no stageIDs"}));
}

TEST_F(RuntimeLevelCreatorTest, MissingTemplatesFallBackAndAreReported) {
    Platform::Log::ClearErrors();
    // Clearing the templates after the creator was added still works, since they are looked at
    // when a level is created. A missing sample level still yields a manager, while a missing
    // finish leaves one spline and an empty controller reference.
    creator_->sampleLevel = nullptr;
    creator_->finishTemplate = nullptr;
    LevelManager* level = Build("straight");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->splineList.size(), 1u);
    EXPECT_FALSE(level->finishController);
    EXPECT_TRUE(ErrorMentions({"sampleLevel"}));
    EXPECT_TRUE(ErrorMentions({"finishTemplate"}));
}

TEST_F(RuntimeLevelCreatorTest, UnreadableCatalogueIsReportedAndLeavesNoStages) {
    auto text = std::make_unique<Platform::TextAsset>();
    // The JSON breaks off inside the array, so parsing fails before there is a complete entry to
    // take.
    text->SetText("{ \"stageInfos\": [ { \"id\": \"straight\", ");
    Platform::AssetCache::Add("Resources/StagesInfo", std::move(text));
    Platform::Log::ClearErrors();
    // A second creator is needed because the first was set up before the broken text was put in
    // the cache.
    auto* fresh = Node("Creator2")->AddComponent<RuntimeLevelCreator>();
    EXPECT_EQ(fresh->StageIdTable().Count(), 0u);
    EXPECT_TRUE(ErrorMentions({"StagesInfo", "JSON syntax error"}));
}

TEST_F(RuntimeLevelCreatorTest, PreviewIsBuiltAndRemovedAtOnce) {
    data_.levelID = 8;
    data_.stageIDs = "straight";
    data_.CreateTempLevel();
    ASSERT_TRUE(data_.tempLevel);
    EXPECT_EQ(data_.tempLevel->splineList.size(), 2u);
    // This second reference is not touched by DeleteTempLevel. It turns false when the level
    // itself is gone, which a cleared tempLevel alone would not prove. No frame runs in between,
    // so the removal cannot wait for the end of a frame.
    Platform::Ref<LevelManager> preview = data_.tempLevel;
    data_.DeleteTempLevel();
    EXPECT_FALSE(preview);
    EXPECT_FALSE(data_.tempLevel);
}

TEST(RuntimeLevelCreatorAngle, SignedAngleFollowsTheUpAxis) {
    struct Case {
        Vec3 a, b;
        float expected;
    };
    // Length plays no part, as the vectors of length 2 and 3 show. Opposite directions give +180
    // and not -180, and a zero vector gives 0 instead of NaN.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90},  // forward to right: a right turn is positive
        {{1, 0, 0}, {0, 0, 1}, -90}, {{0, 0, 1}, {0, 0, -2}, 180},
        {{0, 0, 3}, {0, 0, 1}, 0},   {{0, 0, 0}, {1, 0, 0}, 0},  // no direction: no turn
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RuntimeLevelCreator::SignedAngle(c.a, c.b), c.expected, 1e-3f)
            << c.a.x << "," << c.a.z << " -> " << c.b.x << "," << c.b.z;
}

}  // namespace
}  // namespace LevelTests
