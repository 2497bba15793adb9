// The shipped content, loaded the way the game loads it: the game scene from the real
// assets folder, then every level of the catalogue built in play order. Catches broken
// references, missing parts and levels that cannot be won or run too long.
#include "economy/CurrencyController.h"
#include "game/CameraController.h"
#include "game/ColorGate.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "game/GameplayController.h"
#include "game/PlayerController.h"
#include "game/UpgradePickup.h"
#include "levels/FinishController.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/MovingPart.h"
#include "levels/RuntimeLevelCreator.h"
#include "levels/TokenList.h"
#include "levels/UpgradeObject.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneNode.h"
#include "platform/math/SplinePath.h"
#include "platform/physics/Collider.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace LevelTests {
namespace {

using RunnerTools::Scripts::LevelController;
using RunnerTools::Scripts::LevelData;
using RunnerTools::Scripts::LevelManager;
using RunnerTools::Scripts::UpgradeObject;

// How long a run may take at the shoe's authored speed, seconds.
constexpr float kShortestRun = 20;
constexpr float kLongestRun = 35;

std::string Lines(const std::vector<std::string>& errors) {
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    return all;
}

std::string AllErrors() {
    return Lines(Platform::Log::Errors());
}

// A component's entry names it with "type"; a component that has a field of its own called
// "type" (the light, images) is handed that name as the field's value. That report is the
// loader's to fix, not the content's, so it is told apart from real content errors.
bool IsComponentNameReadAsField(const std::string& error) {
    const auto at = error.find("].type: unknown ");
    if (at == std::string::npos) return false;
    const auto open = error.find(" name '", at);
    if (open == std::string::npos) return false;
    const auto close = error.find('\'', open + 7);
    return close != std::string::npos &&
           Platform::ComponentRegistry::IsKnown(error.substr(open + 7, close - open - 7));
}

// A reflected field read by name, so the test sees what the track items were authored with.
template <class T, class C>
T* Field(C& component, const char* name) {
    struct Finder : Platform::FieldVisitor {
        const char* wanted = nullptr;
        void* found = nullptr;
        void Visit(const char* n, void* field, const Platform::FieldType& type, uint32_t) override {
            if (!found && &type == &Platform::FieldTypeOf<T>() && std::strcmp(n, wanted) == 0) found = field;
        }
    } finder;
    finder.wanted = name;
    component.Reflect(finder);
    return static_cast<T*>(finder.found);
}

class ContentTest : public TestSupport::GameFixture {
protected:
    ContentTest() : previousRoot_(Platform::AssetCache::Root()) {
        const auto assets = std::filesystem::weakly_canonical(std::filesystem::path(SR_TEST_FIXTURES) / ".." /
                                                              ".." / "assets");
        Platform::AssetCache::SetRoot(assets.string());
        internet_->SetOnline(true);
    }
    ~ContentTest() override { Platform::AssetCache::SetRoot(previousRoot_); }

    // Loads the game scene and lets every component have its first frame.
    void LoadGame() {
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene())) << AllErrors();
        Frames(2);
        ASSERT_NE(Game::GameManager::Instance(), nullptr);
        gameplay_ = Game::GameManager::Instance()->gameplayController.Get();
        ASSERT_NE(gameplay_, nullptr);
        levels_ = gameplay_->levelController.Get();
        ASSERT_NE(levels_, nullptr);
    }

    std::string previousRoot_;
    Game::GameplayController* gameplay_ = nullptr;
    LevelController* levels_ = nullptr;
};

TEST_F(ContentTest, GameSceneLoadsWithoutErrors) {
    LoadGame();
    std::vector<std::string> content, loader;
    for (const auto& e : Platform::Log::Errors())
        (IsComponentNameReadAsField(e) ? loader : content).push_back(e);
    EXPECT_TRUE(content.empty()) << Lines(content);

    Game::GameManager& manager = *Game::GameManager::Instance();
    ASSERT_NE(manager.gameSettings, nullptr);
    EXPECT_TRUE(manager.gameSettings->checkInternetConnection);

    Game::CameraController* cameras = gameplay_->cameraController.Get();
    ASSERT_NE(cameras, nullptr);
    EXPECT_TRUE(cameras->startCamera && cameras->gameCamera && cameras->finishCamera && cameras->brain);
    ASSERT_NE(gameplay_->currencyController.Get(), nullptr);
    EXPECT_EQ(gameplay_->currencyController->currencyType,
              Casual::Scripts::CurrencyController::CurrencyType::InGameCurrency);

    // Every catalogued level is played in order, and one of them teaches the game.
    ASSERT_GE(levels_->levelData.size(), 8u);
    EXPECT_EQ(levels_->OrderedLevelData(), levels_->levelData);
    size_t tutorials = 0;
    for (const LevelData* level : levels_->levelData) tutorials += level && level->isTutorial ? 1 : 0;
    EXPECT_EQ(tutorials, 1u);

    EXPECT_TRUE(loader.empty()) << "the loader reads component names into fields called 'type':"
                                << Lines(loader);
}

TEST_F(ContentTest, StageCatalogueNamesUsableParts) {
    LoadGame();
    Platform::Log::ClearErrors();
    auto* creator =
        engine_.MainScene().Find("LevelCreator")->GetComponent<RunnerTools::Scripts::RuntimeLevelCreator>();
    ASSERT_NE(creator, nullptr);
    ASSERT_GE(creator->StageIdTable().Count(), 12u);
    for (const auto& [id, name] : creator->StageIdTable()) {
        SCOPED_TRACE(id);
        // Levels write "id_2" for a second use of a stage, so an id itself has no underscore.
        EXPECT_EQ(id.find('_'), std::string::npos);
        auto* part = Platform::Resources::Load<Platform::NodeTemplate>("Stages/" + name);
        ASSERT_TRUE(part && part->Root());
        auto* spline = part->Root()->GetComponent<Platform::SplinePath>();
        ASSERT_NE(spline, nullptr);
        ASSERT_GE(spline->PointCount(), 2);
        // Parts chain end to start: each path begins at its part's origin.
        EXPECT_EQ(spline->points.front(), Platform::Vec3(0));
    }
    EXPECT_TRUE(Platform::Log::Errors().empty()) << AllErrors();
}

TEST_F(ContentTest, EveryStagePartIsPlayedBySomeLevel) {
    LoadGame();
    auto* creator =
        engine_.MainScene().Find("LevelCreator")->GetComponent<RunnerTools::Scripts::RuntimeLevelCreator>();
    ASSERT_NE(creator, nullptr);
    std::set<std::string> used;
    for (const LevelData* level : levels_->levelData) {
        ASSERT_NE(level, nullptr);
        for (std::string_view token : RunnerTools::Scripts::TokenList::Split(level->stageIDs)) {
            const std::string_view trimmed = RunnerTools::Scripts::TokenList::Trim(token);
            used.emplace(trimmed.substr(0, trimmed.find('_')));
        }
    }
    std::string unused;
    for (const auto& [id, name] : creator->StageIdTable())
        if (!used.count(id)) unused += " " + id;
    EXPECT_TRUE(unused.empty()) << "no level plays:" << unused;
}

// The static track may be drawn as a few merged meshes, so a piece that moves must say so:
// every part is left to run for two seconds, and whatever moved must sit under a MovingPart
// (or under an animation player, the spinning pickups' displays).
TEST_F(ContentTest, OnlyPiecesMarkedAsMovingMove) {
    LoadGame();
    auto* creator =
        engine_.MainScene().Find("LevelCreator")->GetComponent<RunnerTools::Scripts::RuntimeLevelCreator>();
    ASSERT_NE(creator, nullptr);
    size_t movers = 0;
    for (const auto& [id, name] : creator->StageIdTable()) {
        SCOPED_TRACE(id);
        auto* part = Platform::Resources::Load<Platform::NodeTemplate>("Stages/" + name);
        ASSERT_TRUE(part && part->Root());
        Platform::SceneNode* root = Platform::Instantiate(*part, nullptr, false);
        ASSERT_NE(root, nullptr);
        std::map<const Platform::SceneNode*, Platform::Vec3> before;
        auto walk = [&](auto&& self, const Platform::SceneNode& node) -> void {
            before[&node] = node.Position();
            for (size_t i = 0; i < node.ChildCount(); ++i) self(self, *node.Child(i));
        };
        walk(walk, *root);
        Frames(120);
        for (const auto& [node, position] : before) {
            if (glm::length(node->Position() - position) < 1e-3f) continue;
            const bool marked = node->GetComponentInParent<RunnerTools::Scripts::MovingPart>() ||
                                node->GetComponentInParent<Platform::AnimationPlayer>();
            EXPECT_TRUE(marked) << node->Path() << " moved but nothing says it moves";
            movers += node->GetComponent<RunnerTools::Scripts::MovingPart>() ? 1 : 0;
        }
        Platform::Destroy(root);
        Frames(1);
    }
    EXPECT_GE(movers, 3u) << "the sweepers and sliding pickups stood still";
}

TEST_F(ContentTest, EveryLevelBuildsAndCanBeWonInTime) {
    LoadGame();
    Platform::Log::ClearErrors();
    Save::LevelSaveData::SetLevel(1);
    levels_->CalculateCurrentLevelIndex();

    std::set<const LevelData*> built;
    for (size_t i = 0; i < levels_->levelData.size(); ++i) {
        if (i > 0) levels_->IncreaseLevel();
        gameplay_->NextLevel();
        Frames(2);
        const LevelData* data = levels_->activeLevelData;
        ASSERT_NE(data, nullptr);
        SCOPED_TRACE("level " + std::to_string(data->levelID));
        built.insert(data);
        EXPECT_TRUE(Platform::Log::Errors().empty()) << AllErrors();
        Platform::Log::ClearErrors();

        LevelManager* level = levels_->activeLevel.Get();
        ASSERT_NE(level, nullptr);
        EXPECT_GE(level->splineList.size(), 2u);
        EXPECT_TRUE(level->finishController);
        ASSERT_TRUE(levels_->playerController);
        EXPECT_EQ(levels_->playerController->splineList.size(), level->splineList.size());

        float length = 0;
        for (const auto& spline : level->splineList)
            if (spline) length += spline->CalculateLength();
        const float seconds = length / levels_->playerController->moveSpeed;
        EXPECT_GE(seconds, kShortestRun);
        EXPECT_LE(seconds, kLongestRun);

        // The target is on offer: a gate of its colour and a pickup of each target attachment.
        std::vector<RunnerTools::Scripts::ColorGate*> gates;
        level->Node().GetComponentsInChildren(gates);
        bool colourOffered = false;
        for (RunnerTools::Scripts::ColorGate* gate : gates)
            if (auto** m = Field<Platform::Material*>(*gate, "_colorMaterial"))
                colourOffered |= *m == data->correctColor;
        EXPECT_TRUE(colourOffered);
        EXPECT_NE(data->correctColor, nullptr);

        std::vector<RunnerTools::Scripts::UpgradePickup*> pickups;
        level->Node().GetComponentsInChildren(pickups);
        ASSERT_FALSE(data->correctUpgrades.empty());
        EXPECT_LE(data->correctUpgrades.size(), 3u);
        std::set<int> locations;
        for (const UpgradeObject* target : data->correctUpgrades) {
            locations.insert(static_cast<int>(target->upgradeLocation));
            bool offered = false;
            for (RunnerTools::Scripts::UpgradePickup* pickup : pickups)
                if (auto** given = Field<UpgradeObject*>(*pickup, "_upgradeComponentToInstantiate"))
                    offered |= *given == target;
            EXPECT_TRUE(offered) << "no pickup gives " << Platform::EnumName(target->upgradeLocation)
                                 << " attachment " << static_cast<int>(target->upgradeType);
        }
        EXPECT_EQ(locations.size(), data->correctUpgrades.size()) << "two targets for one slot";

        ASSERT_NE(data->targetShoeSprite, nullptr);
        EXPECT_GT(data->targetShoeSprite->Size().x, 0);
    }
    EXPECT_EQ(built.size(), levels_->levelData.size());
}

// The track's plain scenery is drawn as a few merged meshes; nothing the shoe meets or that
// moves is merged, and nothing drawn is lost.
TEST_F(ContentTest, EveryLevelDrawsItsPlainTrackAsAFewMeshesAndKeepsWhatItMeets) {
    LoadGame();
    Save::LevelSaveData::SetLevel(1);
    levels_->CalculateCurrentLevelIndex();
    for (size_t i = 0; i < levels_->levelData.size(); ++i) {
        if (i > 0) levels_->IncreaseLevel();
        gameplay_->NextLevel();
        Frames(2);
        LevelManager* level = levels_->activeLevel.Get();
        ASSERT_NE(level, nullptr);
        SCOPED_TRACE("level " + std::to_string(levels_->activeLevelData->levelID));
        Platform::SceneNode* merged = level->Node().Find("Static Track");
        ASSERT_NE(merged, nullptr);

        std::vector<Platform::MeshRenderer*> renderers;
        level->Node().GetComponentsInChildren(renderers, true);
        size_t mergedTriangles = 0, switchedOffTriangles = 0, mergedDraws = 0;
        for (const Platform::MeshRenderer* r : renderers) {
            const size_t triangles = r->mesh() ? r->mesh()->Indices().size() / 3 : 0;
            if (r->Node().Parent() == merged) {
                mergedTriangles += triangles;
                ++mergedDraws;
            } else if (!r->Enabled()) {
                switchedOffTriangles += triangles;
                // Only a node that shows a mesh and does nothing else is merged ...
                EXPECT_EQ(r->Node().Components().size(), 1u) << r->Node().Path();
                // ... and never one inside something the shoe meets.
                EXPECT_EQ(r->Node().GetComponentInParent<Platform::Collider>(), nullptr) << r->Node().Path();
            }
        }
        EXPECT_EQ(mergedTriangles, switchedOffTriangles);
        EXPECT_GT(mergedTriangles, 0u);
        // One mesh per material of the road, however many parts the track has.
        EXPECT_LE(mergedDraws, 8u);

        // Gates, pickups, obstacles and coins keep their triggers and their looks.
        std::vector<Platform::Collider*> colliders;
        level->Node().GetComponentsInChildren(colliders, true);
        EXPECT_FALSE(colliders.empty());
        for (const Platform::Collider* c : colliders) {
            EXPECT_TRUE(c->Enabled()) << c->Node().Path();
            std::vector<Platform::MeshRenderer*> looks;
            c->Node().GetComponentsInChildren(looks, true);
            for (const Platform::MeshRenderer* r : looks) EXPECT_TRUE(r->Enabled()) << r->Node().Path();
        }
    }
}

// The renderer warms up only the ways the content draws (each way drawn once costs the GL
// driver's compiled code for the whole run), so every surface of the game scene and of every
// level must be one of them: with shadows in the frame or without, one copy or many, and the
// shoe's colour fade dissolving each gate's colour.
TEST_F(ContentTest, EverySurfaceTheContentDrawsIsOneTheRendererWarmsUp) {
    LoadGame();
    Save::LevelSaveData::SetLevel(1);
    levels_->CalculateCurrentLevelIndex();
    // In frames with shadows and without; a surface that takes them is drawn without the
    // lookup past the shadows' reach, except the shoe's colour fade, which is never far.
    const auto covered = [](const Platform::Material* material, bool receivesShadows, bool copies) {
        const bool dissolving = material && material->GetFloat(Platform::Material::DissolveAmountId(), 0) > 0;
        for (bool frameShadows : {true, false}) {
            if (!Platform::GlRenderer::WarmUpCovers(material, frameShadows, receivesShadows, copies))
                return false;
            if (!dissolving && !Platform::GlRenderer::WarmUpCovers(material, frameShadows, false, copies))
                return false;
        }
        return true;
    };
    for (size_t i = 0; i < levels_->levelData.size(); ++i) {
        if (i > 0) levels_->IncreaseLevel();
        gameplay_->NextLevel();
        Frames(2);
        SCOPED_TRACE("level " + std::to_string(levels_->activeLevelData->levelID));
        for (const Platform::MeshRenderer* r : engine_.GetSystem<Platform::RenderSystem>().Renderers()) {
            const Platform::Material* m = r->sharedMaterial();
            EXPECT_TRUE(covered(m, r->receiveShadows, false)) << r->Node().Path();
            // Opaque copies of one mesh and material are drawn at once; what dissolves is the
            // shoe's colour fade, of which there is one.
            const bool dissolving = m && m->GetFloat(Platform::Material::DissolveAmountId(), 0) > 0;
            if ((!m || m->renderMode == Platform::MaterialRenderMode::Opaque) && !dissolving) {
                EXPECT_TRUE(covered(m, r->receiveShadows, true)) << r->Node().Path();
            }
        }
        std::vector<RunnerTools::Scripts::ColorGate*> gates;
        levels_->activeLevel->Node().GetComponentsInChildren(gates);
        ASSERT_FALSE(gates.empty());
        for (RunnerTools::Scripts::ColorGate* gate : gates) {
            auto** colour = Field<Platform::Material*>(*gate, "_colorMaterial");
            ASSERT_TRUE(colour && *colour);
            Platform::Material fading("toon");
            fading.CopyLookFrom(**colour);
            fading.SetFloat(Platform::Material::DissolveAmountId(), 0.5f);
            EXPECT_TRUE(covered(&fading, true, false)) << gate->Node().Path();
        }
    }
}

}  // namespace
}  // namespace LevelTests
