// On the shipped game scene: a store that cannot be written is announced once over the
// menu, and a store that can is never mentioned.
#include "app/AutoPlayer.h"
#include "game/GameManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/FadeGroup.h"
#include "support/GameFixture.h"
#include "ui/SaveProblemNotice.h"

#include <filesystem>
#include <fstream>

using Game::GameState;

namespace {

class SaveProblemNoticeTest : public TestSupport::ShippedGameFixture {
protected:
    // Keeps the log quiet during these tests, one of which opens a store that cannot be written.
    // The destructor switches it back for the tests that follow in the same program.
    SaveProblemNoticeTest() { Platform::Log::SetQuiet(true); }
    ~SaveProblemNoticeTest() override { Platform::Log::SetQuiet(false); }

    void Load() {
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        Platform::SceneNode* node = engine_.MainScene().Find("/UICanvas/SaveProblemNotice");
        ASSERT_TRUE(node);
        notice_ = node->GetComponent<UI::SaveProblemNotice>();
        group_ = node->GetComponent<Platform::FadeGroup>();
        ASSERT_TRUE(notice_ && group_);
    }
    // No built-in player here, so nothing taps the menu away while the notice is watched.
    void Play(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) engine_.Step(1.0f / 60.0f);
    }
    bool PlayUntilMenu() {
        for (int frame = 0; frame < 5 * 60; ++frame) {
            const auto* manager = Game::GameManager::Instance();
            // The manager is checked for null, as the loop may look before the scene has one.
            if (manager && manager->CurrentGameState() == GameState::Menu) return true;
            engine_.Step(1.0f / 60.0f);
        }
        return false;
    }

    // Both belong to the scene's node and are null until Load has found them.
    UI::SaveProblemNotice* notice_ = nullptr;
    Platform::FadeGroup* group_ = nullptr;
};

TEST_F(SaveProblemNoticeTest, AStoreThatCannotBeWrittenIsAnnouncedOnceOverTheMenu) {
    // A data folder that cannot be made: the store exists only in memory.
    const auto blocker = std::filesystem::temp_directory_path() / ("sr-notice-" + std::to_string(::getpid()));
    // An ordinary file stands where the data folder would be, so no folder can be made at that
    // path.
    std::ofstream(blocker) << "not a folder";
    // Put in place before Load, so the scene starts with this store.
    Platform::ScopedStore unwritable(Platform::StoreFile::Open(blocker / Platform::StoreFile::kFileName));
    // Checks the premise: with a store that could save, the rest would prove nothing.
    ASSERT_FALSE(Platform::StoreFile::Current().CanSave());

    Load();
    EXPECT_EQ(group_->alpha, 0.0f);
    ASSERT_TRUE(PlayUntilMenu());
    Play(1.0f);
    EXPECT_TRUE(notice_->IsShown());
    EXPECT_EQ(group_->alpha, 1.0f);
    EXPECT_TRUE(group_->blocksHits);

    // Eight seconds after the menu opened, counting the one above, the notice must be fully gone.
    Play(7.0f);
    EXPECT_FALSE(notice_->IsShown()) << "it goes away by itself";
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->blocksHits) << "a hidden notice must not swallow taps meant for the menu";
    std::filesystem::remove(blocker);
}

TEST_F(SaveProblemNoticeTest, AStoreThatCanBeWrittenIsNeverMentioned) {
    Load();
    ASSERT_TRUE(PlayUntilMenu());
    // Twice the wait after which the other test finds the notice fully shown, so a late one would
    // be noticed.
    Play(2.0f);
    EXPECT_FALSE(notice_->IsShown());
    EXPECT_EQ(group_->alpha, 0.0f);
}

}  // namespace
