// bench-module: platform/app
// One frame of a demo-like scene (ground, winding road, gates, coins, trees, a shoe; soft
// shadows) at 540x960, against a bare frame that only clears the same window. Also counts
// what the frame allocates with operator new once it is warmed up: nothing should.
#include "platform/app/DesktopDriver.h"
#include "platform/app/FrameTimes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/DemoScene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// The counting operator new below stands in for the library's; the compiler sees the
// malloc inside it and wrongly thinks a sized delete frees something else.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<size_t> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Platform;

struct Setup {
    Engine engine;
    std::unique_ptr<DemoScene> demo;
    std::unique_ptr<DesktopDriver> driver;
    std::vector<SceneNode*> coins;
    std::string error;
    float t = 0;

    bool Open() {
        demo = std::make_unique<DemoScene>(engine.MainScene());
        for (size_t i = 0; i < engine.MainScene().RootCount(); ++i)
            if (engine.MainScene().Root(i)->Name() == "Coin") coins.push_back(engine.MainScene().Root(i));
        driver = std::make_unique<DesktopDriver>(engine);
        DriverOptions o;
        o.hidden = true;
        o.vsync = false;
        // The top quality level, the one with soft shadows.
        QualitySettings::SetQualityLevel(3);
        return driver->Open(o, &error);
    }
    // What a running level moves every frame: the shoe, the camera behind it, spinning coins.
    void Animate() {
        t += 1.0f / 60.0f;
        const float z = 2.0f + std::fmod(t * 8.0f, 60.0f);
        demo->shoe->SetPosition({3.0f * std::sin(z / 22.0f), 0.12f, z});
        demo->camera->Node().SetPosition({0, 6.5f, z - 11.0f});
        for (SceneNode* c : coins) c->SetEulerAngles({90, t * 180.0f, 0});
    }
    double Frame(bool bare) {
        const auto t0 = std::chrono::steady_clock::now();
        driver->PumpEvents();
        if (bare) {
            driver->Renderer()->RenderBareFrame(engine.GetSystem<RenderSystem>().ScreenSize());
        } else {
            Animate();
            engine.Step(1.0f / 60.0f);
        }
        driver->Renderer()->Finish();
        driver->Window().Swap();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

Setup* g_setup = nullptr;
double g_frameP50 = 0, g_frameP99 = 0, g_bareP50 = 0, g_bareP99 = 0;

void Measure(benchmark::State& state, bool bare, double& p50, double& p99) {
    if (!g_setup) {
        state.SkipWithError("no GL window");
        return;
    }
    for (int i = 0; i < 20; ++i) g_setup->Frame(bare);  // uploads and shader warm-up
    FrameTimes times(static_cast<size_t>(state.max_iterations));
    const size_t before = g_allocations.load();
    for (auto _ : state) {
        const double ms = g_setup->Frame(bare);
        times.Add(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    const size_t allocations = g_allocations.load() - before;
    p50 = times.Percentile(50);
    p99 = times.Percentile(99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<size_t>(times.Count(), 1));
    if (!bare) {
        const auto& s = g_setup->driver->Renderer()->LastStats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["shadow_draws"] = s.shadowDrawCalls;
    }
}

void WithShadows(LightShadows mode) {
    if (g_setup) g_setup->demo->light->shadows = mode;
}

void BM_DemoFrameSoftShadows(benchmark::State& state) {
    WithShadows(LightShadows::Soft);
    Measure(state, false, g_frameP50, g_frameP99);
}
// For comparison: what the other quality levels' shadows cost.
void BM_DemoFrameHardShadows(benchmark::State& state) {
    double p50, p99;
    WithShadows(LightShadows::Hard);
    Measure(state, false, p50, p99);
}
void BM_DemoFrameNoShadows(benchmark::State& state) {
    double p50, p99;
    WithShadows(LightShadows::None);
    Measure(state, false, p50, p99);
}
void BM_BareFrame(benchmark::State& state) {
    Measure(state, true, g_bareP50, g_bareP99);
}

BENCHMARK(BM_DemoFrameSoftShadows)->Iterations(400)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameHardShadows)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameNoShadows)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFrame)->Iterations(400)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    if (setup->Open()) {
        g_setup = setup.get();
        std::printf("540x960 on %s, shadows %s\n", setup->driver->Renderer()->DeviceName().c_str(),
                    setup->demo->light->shadows == LightShadows::Soft ? "soft" : "not soft");
    } else {
        std::fprintf(stderr, "cannot open a GL window: %s\n", setup->error.c_str());
    }
    benchmark::RunSpecifiedBenchmarks();
    if (g_setup && g_bareP50 > 0)
        std::printf(
            "demo frame p50 %.2f ms p99 %.2f ms; bare frame p50 %.2f ms p99 %.2f ms; ratio p50 %.1fx p99 "
            "%.1fx\n",
            g_frameP50, g_frameP99, g_bareP50, g_bareP99, g_frameP50 / g_bareP50, g_frameP99 / g_bareP99);
    g_setup = nullptr;
    setup.reset();
    benchmark::Shutdown();
    return 0;
}
