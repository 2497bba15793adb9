// Steady play on the shipped scene makes no heap allocation: a frame that allocates is a
// stall waiting to happen on a phone. The first run warms pools, caches and buffers up; the
// runs after it are checked frame by frame (a frame that changes the game state saves the
// run or opens a screen, and is not steady play).
#include "app/AutoPlayer.h"
#include "game/GameManager.h"
#include "platform/app/AllocationCounter.h"
#include "platform/core/FolderAssetSource.h"
#include "platform/core/SceneLoader.h"
#include "support/GameFixture.h"

#include <cstdint>
#include <vector>

using Game::GameManager;
using Game::GameState;

namespace {

struct AllocatingFrame {
    int frame;
    uint64_t allocations;
};

class SteadyPlayAllocationTest : public TestSupport::GameFixture {
protected:
    SteadyPlayAllocationTest() {
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        player_ = std::make_unique<App::AutoPlayer>(engine_);
        loaded_ = Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene());
    }
    static GameState State() {
        const GameManager* gm = GameManager::Instance();
        return gm ? gm->CurrentGameState() : GameState::Loading;
    }
    std::unique_ptr<App::AutoPlayer> player_;
    bool loaded_ = false;
};

TEST_F(SteadyPlayAllocationTest, RunsAfterTheFirstAllocateNothingInAnyFrameOfPlay) {
    if (!Platform::AllocationCounter::Counting())
        GTEST_SKIP() << "this build keeps the sanitizer's allocator";
    ASSERT_TRUE(loaded_);
    constexpr size_t kRuns = 3;
    std::vector<AllocatingFrame> allocating;
    allocating.reserve(1024);
    int steadyFrames = 0;
    for (int frame = 0; frame < static_cast<int>(kRuns) * 90 * 60 && player_->Results().size() < kRuns;
         ++frame) {
        const bool warm = !player_->Results().empty();
        const GameState before = State();
        player_->BeforeFrame();
        const uint64_t start = Platform::AllocationCounter::Allocations();
        engine_.Step(1.0f / 60.0f);
        const uint64_t made = Platform::AllocationCounter::Allocations() - start;
        if (!warm || before != GameState::Gameplay || State() != GameState::Gameplay) continue;
        ++steadyFrames;
        if (made > 0 && allocating.size() < allocating.capacity()) allocating.push_back({frame, made});
    }
    ASSERT_EQ(player_->Results().size(), kRuns);
    // Two whole runs of play were looked at, not a few frames.
    EXPECT_GT(steadyFrames, 2 * 60 * 10);
    for (const AllocatingFrame& f : allocating)
        ADD_FAILURE() << "frame " << f.frame << " of play allocated " << f.allocations << " times";
}

}  // namespace

// Music opens its stream as a track starts, in the middle of play; once the first track has
// opened, the next (or the same again) costs no allocation of ours.
TEST(AssetStreamAllocationTest, OpeningAStreamFromTheAssetsFolderAllocatesNothingAfterTheFirst) {
    if (!Platform::AllocationCounter::Counting())
        GTEST_SKIP() << "this build keeps the sanitizer's allocator";
    const Platform::FolderAssetSource source(SR_SOURCE_ASSETS);
    ASSERT_TRUE(source.OpenStream("sounds/music_menu_theme.ogg"));
    for (const std::string path : {"sounds/music_parade.ogg", "sounds/ambience_park.ogg"}) {
        const uint64_t start = Platform::AllocationCounter::Allocations();
        const bool opened = source.OpenStream(path) != nullptr;
        EXPECT_EQ(Platform::AllocationCounter::Allocations() - start, 0u) << path;
        EXPECT_TRUE(opened) << path;
    }
}
