#pragma once
// A run in miniature: the game's run controller with its level catalogue, cameras and run
// money counter, one level record (targets: front Tank, side Shark, back Scorpion, colour
// red), a straight track, and the shoe built from tests/fixtures/shoe/templates/Player.
// Track items come from the templates under templates/items and are placed onto the shoe.
#include "economy/CurrencyController.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/MoneyCollector.h"
#include "game/PlayerController.h"
#include "game/Shoe.h"
#include "game/Upgrades.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/CameraNoise.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/core/AssetCache.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Random.h"
#include "platform/math/SplinePath.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace ShoeTests {

using namespace RunnerTools::Scripts;
using Platform::SceneNode;
using Platform::Vec3;

// One comparison verdict as the finish raises it, and when (in game seconds).
struct Verdict {
    int value;
    bool matched;
    std::string text;
    bool operator==(const Verdict&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Verdict& v) {
    return os << "(" << v.value << ", " << std::boolalpha << v.matched << ", " << v.text << ")";
}

class ShoeFixture : public TestSupport::GameFixture {
protected:
    ShoeFixture() : previousRoot_(Platform::AssetCache::Root()) {
        Platform::AssetCache::SetRoot(std::string(SR_TEST_FIXTURES) + "/shoe");
        Platform::Random::InitState(1234);
        level_ = Platform::AssetCache::Load<LevelData>("levels/Target");
        red_ = LoadMaterial("materials/red");
        blue_ = LoadMaterial("materials/blue");

        auto game = std::make_unique<SceneNode>("Game");
        gameplay_ = game->AddComponent<Game::GameplayController>();
        manager_ = game->AddComponent<Game::GameManager>();
        manager_->gameplayController = gameplay_;
        manager_->gameSettings = &settings_;
        levels_ = game->AddComponent<LevelController>();
        levels_->levelOrder = "1";
        levels_->levelData = {level_};
        gameplay_->levelController = levels_;

        SceneNode* cameraRoot = game->CreateChild("Cameras");
        cameras_ = cameraRoot->AddComponent<Game::CameraController>();
        cameras_->startCamera = cameraRoot->CreateChild("Start")->AddComponent<Platform::VirtualCamera>();
        SceneNode* gameCamera = cameraRoot->CreateChild("Run");
        cameras_->gameCamera = gameCamera->AddComponent<Platform::VirtualCamera>();
        noise_ = gameCamera->AddComponent<Platform::CameraNoise>();
        cameras_->finishCamera = cameraRoot->CreateChild("Finish")->AddComponent<Platform::VirtualCamera>();
        gameplay_->cameraController = cameras_;

        runMoney_ = game->CreateChild("RunMoney")->AddComponent<Casual::Scripts::CurrencyController>();
        runMoney_->currencyType = Casual::Scripts::CurrencySaveController::CurrencyType::InGameCurrency;
        gameplay_->currencyController = runMoney_;
        engine_.MainScene().Adopt(std::move(game));

        track_ = Node("Track")->AddComponent<Platform::SplinePath>();
        track_->SetPoints({Vec3(0, 0, 0), Vec3(0, 0, 200)});
        Frames(1);  // the game's first frame
        // Templates named from other templates are loaded ahead, as the game's loading does.
        for (const char* path : {"templates/effects/Coins", "templates/effects/Sparkle"})
            Platform::AssetCache::Load<Platform::NodeTemplate>(path);
        levels_->activeLevelData = level_;
        SpawnShoe();
    }
    ~ShoeFixture() override { Platform::AssetCache::SetRoot(previousRoot_); }
    // A run whose content is complete reports nothing; tests of faulty content say so.
    void TearDown() override {
        if (!allowErrors_) {
            EXPECT_THAT(Platform::Log::Errors(), ::testing::IsEmpty());
        }
    }

    static Platform::Material* LoadMaterial(const std::string& path) {
        return Platform::AssetCache::Load<Platform::Material>(path);
    }
    static UpgradeObject* Attachment(const std::string& name) {
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/upgrades/" + name);
        return tpl && tpl->Root() ? tpl->Root()->GetComponent<UpgradeObject>() : nullptr;
    }

    // A fresh shoe for the level, as the level controller makes it, after its first frame.
    void SpawnShoe() {
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/Player");
        ASSERT_NE(tpl, nullptr);
        player_ = Platform::Instantiate(*tpl);
        mover_ = player_->GetComponent<PlayerController>();
        mover_->splineList = {track_};
        levels_->playerController = mover_;
        shoeNode_ = player_->Find("Body/Shoe");
        shoe_ = shoeNode_->GetComponent<Shoe>();
        upgrades_ = shoeNode_->GetComponent<Upgrades>();
        money_ = shoeNode_->GetComponent<MoneyCollector>();
        base_ = shoeNode_->Find("Base");
        Frames(1);
    }

    // Puts a copy of the item template in the world so that its child `part` (the root
    // when empty) sits where the shoe is; the contact comes with the next frame.
    SceneNode* PlaceOnShoe(const std::string& item, const std::string& part = "") {
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/items/" + item);
        EXPECT_NE(tpl, nullptr) << item;
        SceneNode* root = Platform::Instantiate(*tpl);
        SceneNode* target = part.empty() ? root : root->Find(part);
        root->SetPosition(root->Position() + shoeNode_->Position() - target->Position());
        return root;
    }

    // Gives the shoe an attachment as a pickup of its kind would, reward included.
    UpgradeObject* Give(const std::string& name, const std::string& slot) {
        upgrades_->OnUpgradeComponentPickup(Attachment(name), base_->Find(slot));
        return upgrades_->upgrades.back().Get();
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    float RunMoney() const { return runMoney_->GetCurrentAmount(); }
    std::string PriceText() const {
        return shoeNode_->Find("Price")->GetComponent<Platform::TextLabel>()->Text();
    }
    Platform::MeshRenderer* MainMesh() const {
        return base_->Find("Mesh")->GetComponent<Platform::MeshRenderer>();
    }
    Platform::MeshRenderer* SubMesh() const {
        return base_->Find("SubMesh")->GetComponent<Platform::MeshRenderer>();
    }
    Platform::AnimationClip* BaseClip() const {
        return base_->GetComponent<Platform::AnimationPlayer>()->clip;
    }
    static float Dissolve(const Platform::Material* m) { return m->GetFloat("_DissolveAmount", -1); }

    std::string previousRoot_;
    bool allowErrors_ = false;
    Game::GameSettings settings_;
    LevelData* level_ = nullptr;
    Platform::Material* red_ = nullptr;
    Platform::Material* blue_ = nullptr;
    Game::GameManager* manager_ = nullptr;
    Game::GameplayController* gameplay_ = nullptr;
    LevelController* levels_ = nullptr;
    Game::CameraController* cameras_ = nullptr;
    Platform::CameraNoise* noise_ = nullptr;
    Casual::Scripts::CurrencyController* runMoney_ = nullptr;
    Platform::SplinePath* track_ = nullptr;

    SceneNode* player_ = nullptr;
    PlayerController* mover_ = nullptr;
    SceneNode* shoeNode_ = nullptr;
    Shoe* shoe_ = nullptr;
    Upgrades* upgrades_ = nullptr;
    MoneyCollector* money_ = nullptr;
    SceneNode* base_ = nullptr;
};

}  // namespace ShoeTests
