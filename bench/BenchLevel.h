/*
 * Builds a whole playable level in memory, with no scene files. Constructing a BenchLevel
 * registers the component types, puts hand-made node templates and a JSON stage catalogue into the
 * asset cache, then creates the level creator and the level controller in the engine's main scene
 * and points them at those templates. The asset cache, event manager and log switch are reached
 * through static calls, so they are shared by the whole process. Keep one BenchLevel alive at a
 * time, because destroying one clears the event manager for the other too.
 */
#pragma once
// The level both game benchmarks build and play.
#include "game/EventManager.h"
#include "game/PlayerController.h"
#include "game/RegisterTypes.h"
#include "levels/FinishController.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/RegisterTypes.h"
#include "levels/RuntimeLevelCreator.h"
#include "levels/Stage.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/math/SplinePath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/store/ScopedStore.h"

#include <memory>
#include <string>

namespace BenchSupport {

using namespace Platform;
using namespace RunnerTools::Scripts;

// Ownership of the tree passes to the cache; the returned pointer only refers to the template, so
// callers must not delete it.
inline NodeTemplate* AddTemplate(const std::string& path, std::unique_ptr<SceneNode> root) {
    return AssetCache::Add(path, std::make_unique<NodeTemplate>(std::move(root)));
}

// A stage: a gentle S-bend 60 units long with gates, pickups and money along it.
inline void AddStagePart(int index) {
    auto root = std::make_unique<SceneNode>("Part" + std::to_string(index));
    root->AddComponent<Stage>()->ID = "p" + std::to_string(index);
    // Even parts swing to x = 4 and odd ones to x = -4. The first two and last two points stay at
    // x = 0, so each part starts and ends straight on the same line.
    const float bend = index % 2 == 0 ? 4.0f : -4.0f;
    root->AddComponent<SplinePath>()->SetPoints({Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(bend, 0, 25),
                                                 Vec3(bend, 0, 35), Vec3(0, 0, 50), Vec3(0, 0, 60)});
    for (int i = 0; i < 24; ++i) {
        auto item = std::make_unique<SceneNode>("Item" + std::to_string(i));
        // Three lanes at x = -1.6, 0 and 1.6, one item every 2.4 units: item 0 sits at z = 2 and
        // item 23 at z = 57.2, still inside the 60 units.
        item->SetLocalPosition(
            Vec3(static_cast<float>(i % 3 - 1) * 1.6f, 0.5f, 2.0f + 2.4f * static_cast<float>(i)));
        // Eight items become money, all in the x = -1.6 lane, and the other sixteen gates.
        item->SetTag(i % 3 == 0 ? "Money" : "Gate");
        auto* box = item->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(1.5f, 2, 0.4f);
        item->AddChild(std::make_unique<SceneNode>("Visual"));
        root->AddChild(std::move(item));
    }
    AddTemplate(std::string("Resources/Stages/Part") + std::to_string(index), std::move(root));
}

// The level the benchmarks build: eight stage parts (each a gentle S-bend 60 units long
// with 24 trigger items) and the finish, with a bare shoe controller. Nothing has run yet:
// a benchmark adds what it needs and steps the first frame itself.
struct BenchLevel {
    // Declared first, so it is destroyed last, after the store and the level data.
    Engine engine;
    ScopedStore store;
    LevelData level;
    LevelController* controller = nullptr;

    // `touchingShoe`: the shoe gets its trigger box and body, so it meets the items.
    explicit BenchLevel(bool touchingShoe = false) {
        // The templates below are copied on Instantiate, which needs their types registered.
        Game::RegisterLevelTypes();
        Game::RegisterGameplayTypes();
        Log::SetQuiet(true);
        std::string catalogue = "{\"stageInfos\": [";
        for (int i = 0; i < 4; ++i) {
            AddStagePart(i);
            // The id repeats the part's Stage ID and the name repeats the end of its cache path;
            // keep all three in step. Part 1 gives {"id": "p1", "name": "Part1"}, with the comma
            // before each entry but the first.
            catalogue += std::string(i ? "," : "") + "{\"id\": \"p" + std::to_string(i) +
                         "\", \"name\": \"Part" + std::to_string(i) + "\"}";
        }
        catalogue += "]}";
        auto text = std::make_unique<TextAsset>();
        text->SetText(catalogue);
        AssetCache::Add("Resources/StagesInfo", std::move(text));

        auto sample = std::make_unique<SceneNode>("SampleLevel");
        sample->AddComponent<LevelManager>();
        NodeTemplate* sampleLevel = AddTemplate("templates/SampleLevel", std::move(sample));

        auto finish = std::make_unique<SceneNode>("Finish");
        finish->AddComponent<FinishController>();
        finish->AddComponent<SplinePath>()->SetPoints({Vec3(0), Vec3(0, 0, 6), Vec3(0, 0, 12)});
        for (int i = 0; i < 6; ++i)
            finish->AddChild(std::make_unique<SceneNode>("Podium" + std::to_string(i)));
        NodeTemplate* finishTemplate = AddTemplate("templates/Finish", std::move(finish));

        auto player = std::make_unique<SceneNode>("Player");
        auto* pc = player->AddComponent<PlayerController>();
        SceneNode* shoe = player->AddChild(std::make_unique<SceneNode>("Shoe"));
        if (touchingShoe) {
            shoe->SetTag("Shoe");
            shoe->AddComponent<BoxCollider>()->isTrigger = true;
            shoe->AddComponent<KinematicBody>();
        }
        // Moving the tree into its template leaves the nodes at the same addresses, so these
        // pointers stay good.
        pc->player = shoe;
        pc->tracker = player->AddChild(std::make_unique<SceneNode>("Tracker"));
        pc->tracker2 = player->AddChild(std::make_unique<SceneNode>("Tracker2"));
        NodeTemplate* playerTemplate = AddTemplate("templates/Player", std::move(player));

        auto* creator = engine.MainScene().CreateNode("LevelCreator")->AddComponent<RuntimeLevelCreator>();
        creator->sampleLevel = sampleLevel;
        creator->finishTemplate = finishTemplate;

        level.levelID = 1;
        // Eight entries built on the four catalogue ids; half carry a suffix that the catalogue
        // does not list.
        level.stageIDs = "p0, p1, p2_b, p3, p0_c, p1_d, p2, p3_e";
        controller = engine.MainScene().CreateNode("Levels")->AddComponent<LevelController>();
        controller->levelOrder = "1";
        // Points into this very object, so a BenchLevel must stay where it was constructed.
        controller->levelData = {&level};
        controller->runtimeLevelCreator = creator;
        controller->playerControllerTemplate = playerTemplate;
    }
    ~BenchLevel() {
        // Runs before the members are destroyed, so the handlers go while the engine and level
        // still exist.
        Game::EventManager::ClearAll();
        Log::SetQuiet(false);
    }
};

}  // namespace BenchSupport
