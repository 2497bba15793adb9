// bench-module: platform/ui
// 200 text labels on a canvas, laid out and turned into quads every frame: the still case
// (layouts kept), the case where every label's text changes every frame (counters), and
// the whole overlay drawn through GL ES when a context can be made (offscreen driver or a
// display). The goal is under 1 ms of CPU per frame.
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;

constexpr int kLabels = 200;

struct Scene {
    Engine engine;
    Canvas* canvas = nullptr;
    std::vector<TextLabel*> labels;

    Scene() {
        UiSystem::Get().SetScreenSize(Vec2(1080, 1920));
        SceneNode* root = engine.MainScene().CreateNode("Canvas");
        canvas = root->AddComponent<Canvas>();
        SceneNode* grid = root->CreateChild("Grid");
        auto* rect = grid->AddComponent<UiRect>();
        rect->SetAnchorMin(Vec2(0));
        rect->SetAnchorMax(Vec2(1));
        rect->SetSizeDelta(Vec2(0));
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->cellSize = Vec2(250, 90);
        layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 4;
        for (int i = 0; i < kLabels; ++i) {
            SceneNode* n = grid->CreateChild("Label");
            n->AddComponent<UiRect>();
            auto* label = n->AddComponent<TextLabel>();
            label->text = "Gold " + std::to_string(1000 + i * 37);
            label->fontSize = 44;
            label->alignment = UiAlignment::MiddleCenter;
            label->outlineWidth = 3;
            labels.push_back(label);
        }
        UiMesh warm;
        UiSystem::Get().BuildMesh(*canvas, warm);  // glyphs drawn into the atlas once
    }
};

// Counter texts, made before measuring so the benchmark times the UI, not the formatting.
std::vector<std::string> CounterTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 64; ++i) texts.push_back("Gold " + std::to_string(12345 + i * 7919));
    return texts;
}

void BM_StillLabels(benchmark::State& state) {
    Scene scene;
    UiMesh mesh;
    for (auto _ : state) {
        UiSystem::Get().BuildMesh(*scene.canvas, mesh);
        benchmark::DoNotOptimize(mesh.Vertices().data());
    }
    state.counters["quads"] = static_cast<double>(mesh.QuadCount());
    state.counters["batches"] = static_cast<double>(mesh.Batches().size());
}
BENCHMARK(BM_StillLabels)->Unit(benchmark::kMicrosecond);

void BM_ChangingLabels(benchmark::State& state) {
    Scene scene;
    UiMesh mesh;
    const auto texts = CounterTexts();
    size_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->SetText(texts[(frame + i) % texts.size()]);
        UiSystem::Get().BuildMesh(*scene.canvas, mesh);
        benchmark::DoNotOptimize(mesh.Vertices().data());
    }
    state.counters["quads"] = static_cast<double>(mesh.QuadCount());
}
BENCHMARK(BM_ChangingLabels)->Unit(benchmark::kMicrosecond);

// The full overlay: layout, quads, upload and draw calls, waiting for GL to finish so the
// time includes the driver's work.
void BM_DrawOverlay(benchmark::State& state) {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    for (const char* driver : {static_cast<const char*>(nullptr), "offscreen"}) {
        if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) continue;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) break;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!context) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    {
        auto gl = std::make_unique<GlRenderer>();
        std::string error;
        if (gl->Init(&error)) {
            Scene scene;
            UiRenderer& canvases = UiSystem::Get().Renderer();
            gl->Canvases().Draw(canvases, {540, 960});
            for (auto _ : state) {
                gl->Canvases().Draw(canvases, {540, 960});
                gl->Finish();
            }
            state.counters["drawCalls"] = gl->Canvases().LastDrawCalls();
        } else {
            state.SkipWithError(error.c_str());
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
