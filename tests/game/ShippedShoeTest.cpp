// The player's shoe as the game ships it: the game scene loaded from the real assets folder,
// a level built and the run started. What the fixtures cannot show: how the shipped
// template lays out its nodes, and what its parts look like once built.
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/Obstacle.h"
#include "game/PlayerController.h"
#include "game/Shoe.h"
#include "game/SneakerPart.h"
#include "levels/LevelController.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

TEST_F(ShippedShoeTest, TheSneakerIsOneMeshPerMaterialSizedLikeTheShoeAndStillDissolves) {
    StartRun();
    SceneNode* base = shoe_->parentTransform.Get();
    ASSERT_NE(base, nullptr);
    std::vector<Platform::MeshRenderer*> renderers;
    for (const char* part : {"Sole", "Upper", "UpperFade", "Laces", "Trim"}) {
        SCOPED_TRACE(part);
        SceneNode* node = base->Find(part);
        ASSERT_NE(node, nullptr);
        auto* renderer = node->GetComponent<Platform::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh());
        EXPECT_NE(node->GetComponent<RunnerTools::Scripts::SneakerPart>(), nullptr);
        EXPECT_GT(renderer->mesh()->Indices().size(), 300u) << "a built part, not a placeholder";
        renderers.push_back(renderer);
    }
    // Nothing else on the shoe draws: a part per material keeps the shoe to five draws.
    std::vector<Platform::MeshRenderer*> all;
    base->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), renderers.size());

    // In the base's own space: as long as the old shoe, toe forwards, standing on its sole.
    const Platform::Bounds sole = renderers[0]->mesh()->bounds();
    const Platform::Bounds upper = renderers[1]->mesh()->bounds();
    const Platform::Bounds fade = renderers[2]->mesh()->bounds();
    EXPECT_NEAR(sole.Size().z, 2.0f, 0.05f);
    EXPECT_NEAR(sole.Size().x, 0.96f, 0.05f);
    EXPECT_NEAR(sole.Min().y, -0.25f, 0.01f);
    EXPECT_LE(upper.Size().x, sole.Size().x) << "the upper sits inside the sole's edge";
    EXPECT_GT(upper.Max().y, 0.55f);
    // The skin that dissolves away covers the upper all round.
    EXPECT_GT(fade.Size().x, upper.Size().x);
    EXPECT_GT(fade.Max().y, upper.Max().y);

    // The colour a gate gives still dissolves in on the upper while the old one leaves.
    auto* red = Platform::AssetCache::Load<Platform::Material>("materials/shoe_red");
    ASSERT_NE(red, nullptr);
    mover_->StopPlayer();  // no gate of the track's own comes in between
    shoe_->OnEnterColorGate(red);
    Frames(1);
    EXPECT_EQ(renderers[1]->sharedMaterial(), red);
    Frames(45);
    const Platform::Material* leaving = renderers[2]->sharedMaterial();
    ASSERT_NE(leaving, nullptr);
    EXPECT_NE(leaving, red);
    EXPECT_GT(red->GetFloat("_DissolveAmount", -1), 0.0f);
    EXPECT_LT(red->GetFloat("_DissolveAmount", -1), 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(red->GetFloat("_DissolveAmount", -1), 0.0f);
    EXPECT_FLOAT_EQ(leaving->GetFloat("_DissolveAmount", -1), 1.0f);
}

// A template laid out the old way, the mover steering the shoe's own node, is reported when
// the shoe starts, so --validate refuses it.
class ShoeLayoutTest : public TestSupport::EngineFixture {};

TEST_F(ShoeLayoutTest, AMoverThatSteersTheShoesOwnNodeIsReported) {
    for (const bool ownNode : {true, false}) {
        SCOPED_TRACE(ownNode ? "own node" : "parent");
        Platform::Log::ClearErrors();
        SceneNode* root = engine_.MainScene().CreateNode("Player");
        root->SetActive(false);
        SceneNode* body = root->CreateChild("Body");
        SceneNode* shoeNode = body->CreateChild("Shoe");
        auto* mover = root->AddComponent<PlayerController>();
        auto* shoe = shoeNode->AddComponent<Shoe>();
        shoe->playerController = mover;
        mover->player = ownNode ? shoeNode : body;
        root->SetActive(true);
        Frames(1);
        const auto& errors = Platform::Log::Errors();
        const bool reported = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("the shoe's own node, which obstacles spin") != std::string::npos;
        });
        EXPECT_EQ(reported, ownNode);
        Platform::Destroy(root);
        Frames(1);
    }
    Platform::Log::ClearErrors();
}

}  // namespace
}  // namespace ShoeTests
