// bench-module: game/all
// One frame of game logic during a run, without drawing: the shoe drives a level of eight
// curved stage parts (24 trigger items each) while a finger drags to and fro, the input
// handler, the three virtual cameras with their brain and the trigger contacts all run.
#include "game/CameraController.h"
#include "game/EventManager.h"
#include "game/InputHandler.h"
#include "game/PlayerController.h"
#include "levels/FinishController.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/RuntimeLevelCreator.h"
#include "levels/Stage.h"
#include "platform/anim/CameraBrain.h"
#include "platform/anim/CameraNoise.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/math/SplinePath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/store/ScopedStore.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Platform;
using namespace RunnerTools::Scripts;

namespace {

NodeTemplate* AddTemplate(const std::string& path, std::unique_ptr<SceneNode> root) {
    return AssetCache::Add(path, std::make_unique<NodeTemplate>(std::move(root)));
}

// A stage: a gentle S-bend 60 units long with gates, pickups and money along it.
void AddStagePart(int index) {
    auto root = std::make_unique<SceneNode>("Part" + std::to_string(index));
    root->AddComponent<Stage>()->ID = "p" + std::to_string(index);
    const float bend = index % 2 == 0 ? 4.0f : -4.0f;
    root->AddComponent<SplinePath>()->SetPoints({Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(bend, 0, 25),
                                                 Vec3(bend, 0, 35), Vec3(0, 0, 50), Vec3(0, 0, 60)});
    for (int i = 0; i < 24; ++i) {
        auto item = std::make_unique<SceneNode>("Item" + std::to_string(i));
        item->SetLocalPosition(
            Vec3(static_cast<float>(i % 3 - 1) * 1.6f, 0.5f, 2.0f + 2.4f * static_cast<float>(i)));
        item->SetTag(i % 3 == 0 ? "Money" : "Gate");
        auto* box = item->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(1.5f, 2, 0.4f);
        item->AddChild(std::make_unique<SceneNode>("Visual"));
        root->AddChild(std::move(item));
    }
    AddTemplate(std::string("Resources/Stages/Part") + std::to_string(index), std::move(root));
}

struct World {
    Engine engine;
    ScopedStore store;
    LevelData level;
    LevelController* controller = nullptr;

    World() {
        Log::SetQuiet(true);
        std::string catalogue = "{\"stageInfos\": [";
        for (int i = 0; i < 4; ++i) {
            AddStagePart(i);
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
        shoe->SetTag("Shoe");
        shoe->AddComponent<BoxCollider>()->isTrigger = true;
        shoe->AddComponent<KinematicBody>();
        pc->player = shoe;
        pc->tracker = player->AddChild(std::make_unique<SceneNode>("Tracker"));
        pc->tracker2 = player->AddChild(std::make_unique<SceneNode>("Tracker2"));
        NodeTemplate* playerTemplate = AddTemplate("templates/Player", std::move(player));

        auto* creator = engine.MainScene().CreateNode("LevelCreator")->AddComponent<RuntimeLevelCreator>();
        creator->sampleLevel = sampleLevel;
        creator->finishTemplate = finishTemplate;

        level.levelID = 1;
        level.stageIDs = "p0, p1, p2_b, p3, p0_c, p1_d, p2, p3_e";
        controller = engine.MainScene().CreateNode("Levels")->AddComponent<LevelController>();
        controller->levelOrder = "1";
        controller->levelData = {&level};
        controller->runtimeLevelCreator = creator;
        controller->playerControllerTemplate = playerTemplate;
        touches = &engine.GetSystem<InputSystem>().SetSource(std::make_unique<ScriptedTouchSource>());
        engine.MainScene().CreateNode("Input")->AddComponent<RunnerTools::Scripts::InputHandler>();
        AddCameras();
        engine.StepFrames(1);
    }

    void AddCameras() {
        engine.MainScene().CreateNode("MainCamera")->AddComponent<CameraBrain>();
        SceneNode* rig = engine.MainScene().CreateNode("Cameras");
        rig->SetActive(false);
        auto* cameras = rig->AddComponent<Game::CameraController>();
        for (const char* name : {"StartCam", "GameCam", "FinishCam"}) {
            auto* camera = rig->CreateChild(name)->AddComponent<VirtualCamera>();
            camera->damping = Vec3(0.3f);
            camera->lookAtDamping = 0.2f;
            if (std::string(name) == "StartCam") cameras->startCamera = camera;
            if (std::string(name) == "GameCam") {
                cameras->gameCamera = camera;
                camera->Node().AddComponent<CameraNoise>();
            }
            if (std::string(name) == "FinishCam") cameras->finishCamera = camera;
        }
        cameras->brain = engine.MainScene().Find("MainCamera")->GetComponent<CameraBrain>();
        rig->SetActive(true);
        cameraController = cameras;
    }

    // A new level, shown by the start camera, then the run starting.
    void StartRun() {
        cameraController->ActivateStartCamera();
        controller->PrepareNewLevel();
        engine.StepFrames(1);
        if (auto* c = cameraController) c->SetCameraTargets(controller->playerController->tracker.Get());
        Game::EventManager::OnGameplayStarted();
        touches->Press(0, Vec2(540, 600));
        engine.StepFrames(1);
    }

    ScriptedTouchSource* touches = nullptr;
    Game::CameraController* cameraController = nullptr;
    long frame = 0;
    ~World() {
        Game::EventManager::ClearAll();
        Log::SetQuiet(false);
    }
};

void BM_RunFrame(benchmark::State& state) {
    World world;
    world.StartRun();
    int runs = 1;
    for (auto _ : state) {
        // Half a second to the right, half a second back: the shoe swerves across the road.
        const float x = 540.0f + 300.0f * std::sin(static_cast<float>(world.frame++) * 0.105f);
        world.touches->Move(0, Vec2(x, 600));
        world.engine.Step(1.0f / 60.0f);
        if (world.controller->playerController->IsRoadFinished()) {
            state.PauseTiming();
            world.StartRun();
            ++runs;
            state.ResumeTiming();
        }
    }
    state.counters["runs"] = runs;
    state.counters["offset"] = world.controller->playerController->CurrentOffset();
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
