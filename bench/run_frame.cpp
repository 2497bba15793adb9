// bench-module: game/all
// One frame of game logic during a run, without drawing: the shoe drives a level of eight
// curved stage parts (24 trigger items each) while a finger drags to and fro, the input
// handler, the three virtual cameras with their brain and the trigger contacts all run.
#include "BenchLevel.h"
#include "game/CameraController.h"
#include "game/InputHandler.h"
#include "platform/anim/CameraBrain.h"
#include "platform/anim/CameraNoise.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace Platform;

struct World : BenchSupport::BenchLevel {
    World() : BenchLevel(true) {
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
