// On the shipped game scene: a stored level no player could have reached, or none at all,
// still starts the game at a playable level, shown as such in the menu.
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/LevelTextSetter.h"
#include "levels/LevelController.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/store/PrefStore.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

#include <climits>
#include <string>

using Save::LevelSaveData;

namespace {

// The stored level and the level played from it.
class StoredProgressTest : public TestSupport::ShippedGameFixture,
                           public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    StoredProgressTest() { Platform::Log::SetQuiet(true); }
    ~StoredProgressTest() override { Platform::Log::SetQuiet(false); }
};

TEST_P(StoredProgressTest, AStoredLevelOutOfRangeStartsAtAPlayableLevel) {
    const auto [stored, played] = GetParam();
    Platform::PrefStore::Current().SetInt(LevelSaveData::Level, stored);
    ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    ASSERT_TRUE(StepUntilMenu());
    auto* levels = Game::GameManager::Instance()->gameplayController->levelController.Get();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->levelCount, played);
    EXPECT_TRUE(levels->activeLevelData) << "a level was built";
    auto* label =
        engine_.MainScene().Find("/UICanvas/MenuPanel")->GetComponentInChildren<Game::LevelTextSetter>();
    ASSERT_TRUE(label && label->text);
    EXPECT_EQ(label->text->Text(), " " + std::to_string(played));
    EXPECT_EQ(LevelSaveData::GetLevel(), played);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredProgressTest,
                         ::testing::Values(std::pair{INT_MAX, LevelSaveData::kMaxLevel}, std::pair{0, 1},
                                           std::pair{-5, 1}, std::pair{7, 7}));

}  // namespace
