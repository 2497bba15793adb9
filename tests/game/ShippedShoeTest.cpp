// The player's shoe as the game ships it: the game scene loaded from the real assets folder,
// a level built and the run started. What the fixtures cannot show: how the shipped
// template lays out its nodes.
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/Obstacle.h"
#include "game/PlayerController.h"
#include "game/Shoe.h"
#include "levels/LevelController.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace ShoeTests {
namespace {

using Platform::SceneNode;
using Platform::Vec3;
using RunnerTools::Scripts::PlayerController;
using RunnerTools::Scripts::Shoe;

class ShippedShoeTest : public TestSupport::GameFixture {
protected:
    ShippedShoeTest() : previousRoot_(Platform::AssetCache::Root()) {
        const auto assets = std::filesystem::weakly_canonical(std::filesystem::path(SR_TEST_FIXTURES) / ".." /
                                                              ".." / "assets");
        Platform::AssetCache::SetRoot(assets.string());
        internet_->SetOnline(true);
    }
    ~ShippedShoeTest() override { Platform::AssetCache::SetRoot(previousRoot_); }

    // The game scene loaded until its menu shows the first level, then the run under way.
    void StartRun() {
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
        Frames(2);
        Game::GameManager* manager = Game::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        for (int frame = 0; frame < 20 * 60 && manager->CurrentGameState() != Game::GameState::Menu; ++frame)
            Frames(1);
        ASSERT_EQ(manager->CurrentGameState(), Game::GameState::Menu);
        gameplay_ = manager->gameplayController.Get();
        ASSERT_NE(gameplay_, nullptr);
        mover_ = gameplay_->levelController->playerController.Get();
        ASSERT_NE(mover_, nullptr);
        shoe_ = mover_->Node().GetComponentInChildren<Shoe>();
        ASSERT_NE(shoe_, nullptr);
        gameplay_->StartGameplay();
        Frames(30);
    }

    // The shoe's heading against the road it drives on, degrees.
    Platform::Quat ShoeOnRoad() const {
        return glm::inverse(mover_->Node().Rotation()) * shoe_->Node().Rotation();
    }

    std::string previousRoot_;
    Game::GameplayController* gameplay_ = nullptr;
    PlayerController* mover_ = nullptr;
    Shoe* shoe_ = nullptr;
};

TEST_F(ShippedShoeTest, AKnockBackSpinsTheShoeSmoothlyAndLeavesItFacingTheRoad) {
    StartRun();
    EXPECT_NE(mover_->player.Get(), &shoe_->Node())
        << "the mover steers the very node an obstacle spins: the two fight every frame";

    SceneNode* obstacleNode = engine_.MainScene().CreateNode("Obstacle");
    auto* obstacle = obstacleNode->AddComponent<RunnerTools::Scripts::Obstacle>();
    auto* collider = shoe_->Node().GetComponent<Platform::Collider>();
    ASSERT_NE(collider, nullptr);
    obstacle->OnTriggerEnter(*collider);

    float largestStep = 0;
    float turned = 0;
    Platform::Quat previous = ShoeOnRoad();
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Frames(1);
        const Platform::Quat now = ShoeOnRoad();
        const float step = Platform::Angle(previous, now);
        largestStep = std::max(largestStep, step);
        turned += step;
        previous = now;
    }
    // The spin's fastest frame is about 24 degrees; a snap back is over a hundred.
    EXPECT_LT(largestStep, 40.0f);
    EXPECT_GT(turned, 500.0f) << "the spin played";
    EXPECT_LT(Platform::Angle(ShoeOnRoad(), Platform::Quat(1, 0, 0, 0)), 2.0f) << "faces the road again";
}

}  // namespace
}  // namespace ShoeTests
