// bench-module: platform/app
// One frame of the demo scene (assets/scenes/demo.json: the winding road, gates, coins,
// trees, the shoe with its price over it, a dissolving block, confetti, a panel with text, a
// slider and a button; soft shadows) at 540x960, against a bare frame that only clears and
// shows the same window. While the frames are timed, operator new counts what they
// allocate once warmed up: nothing should be. Run it the way the frame budget is set:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a build/.../bench/bench_render_frame
//
// To see what a part of the frame costs, --compare plays several versions of the scene in
// turns of ten frames in one process, so a machine that slows down slows them all alike, and
// prints each one's median frame, CPU of the whole process (the driver's rasteriser threads
// included) and CPU of the main thread:
//   ... bench_render_frame --compare "base;hide=Ground;shadows=none;shadowres=256"
// A version is a comma list of hide=<node path>, shadows=none|hard|soft (soft by default) and
// shadowres=<texels>; "base" is the scene as it is.
#include "platform/app/AllocationCounter.h"
#include "platform/app/DemoScene.h"
#include "platform/app/DesktopDriver.h"
#include "platform/app/FrameTimes.h"
#include "platform/app/RegisterTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/math/SplinePath.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Slider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
// CPU time of every thread of the process, the GL driver's rasteriser threads included.
double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

struct Setup {
    Engine engine;
    std::unique_ptr<DemoScene> demo;
    std::unique_ptr<DesktopDriver> driver;
    std::vector<SceneNode*> coins;
    SplinePath* path = nullptr;
    Slider* slider = nullptr;
    std::string error;
    float t = 0;

    bool Open() {
        demo = std::make_unique<DemoScene>(engine.MainScene());
        if (!demo->loaded) {
            error = "the demo scene did not load";
            return false;
        }
        if (SceneNode* group = engine.MainScene().Find("Coins"))
            for (size_t i = 0; i < group->ChildCount(); ++i) coins.push_back(group->Child(i));
        path = demo->road->GetComponent<SplinePath>();
        if (SceneNode* n = engine.MainScene().Find("Canvas/Panel/Speed")) slider = n->GetComponent<Slider>();
        driver = std::make_unique<DesktopDriver>(engine);
        DriverOptions o;
        o.hidden = true;
        o.vsync = false;
        // The top quality level, the one with soft shadows.
        QualitySettings::SetQualityLevel(3);
        return driver->Open(o, &error);
    }
    // What a running level moves every frame: the shoe along the road, the camera behind
    // it, spinning coins, a bar on the panel.
    void Animate() {
        t += 1.0f / 60.0f;
        // 40 units at 8 a second: a lap of 300 frames.
        const float along = 22.0f + std::fmod(t * 8.0f, 40.0f);
        const SplineSample s = path->Evaluate(path->Travel(0, along));
        demo->shoe->SetPosition(s.position);
        demo->shoe->SetRotation(s.rotation);
        demo->camera->Node().SetPosition(s.position + Vec3(0, 6.5f, -11.0f));
        for (SceneNode* c : coins) c->SetEulerAngles({90, t * 180.0f, 0});
        if (slider) slider->SetValueWithoutNotify(0.5f + 0.5f * std::sin(t));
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

// The animation repeats after this many frames.
constexpr int kLapFrames = 300;

Setup* g_setup = nullptr;
double g_frameP50 = 0, g_frameP99 = 0, g_bareP50 = 0, g_bareP99 = 0, g_allocsPerFrame = -1;

void Measure(benchmark::State& state, bool bare, double& p50, double& p99, double* allocsPerFrame = nullptr) {
    if (!g_setup) {
        state.SkipWithError("no GL window");
        return;
    }
    // Uploads, first layouts, and the GL driver's shader variants (it compiles one for each new
    // mix of state it meets, allocating as it does): a whole lap of the animation.
    for (int i = 0; i < (bare ? 30 : kLapFrames + 10); ++i) g_setup->Frame(bare);
    FrameTimes times(static_cast<size_t>(state.max_iterations));
    const size_t before = AllocationCounter::Allocations();
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        const double ms = g_setup->Frame(bare);
        times.Add(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    const double frames = static_cast<double>(std::max<size_t>(times.Count(), 1));
    const double allocations = static_cast<double>(AllocationCounter::Allocations() - before) / frames;
    p50 = times.Percentile(50);
    p99 = times.Percentile(99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / frames;
    state.counters["allocs_per_frame"] = allocations;
    if (allocsPerFrame) *allocsPerFrame = allocations;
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
    Measure(state, false, g_frameP50, g_frameP99, &g_allocsPerFrame);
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

// One version of the scene for --compare, and what its frames measured.
struct Version {
    std::string text;
    std::vector<SceneNode*> hidden;
    LightShadows shadows = LightShadows::Soft;
    int shadowResolution = 0;  // 0: the quality level's own
    std::vector<double> frame, processCpu, mainCpu;
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find(separator, at), text.size());
        if (end > at) parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

bool ParseVersion(Setup& s, const std::string& text, Version& v) {
    v.text = text;
    for (const std::string& item : Split(text, ',')) {
        const size_t eq = item.find('=');
        const std::string key = item.substr(0, eq),
                          value = eq == std::string::npos ? "" : item.substr(eq + 1);
        if (key == "base") continue;
        if (key == "hide") {
            SceneNode* node = s.engine.MainScene().Find(value);
            if (!node) {
                std::fprintf(stderr, "no node %s in the demo scene\n", value.c_str());
                return false;
            }
            v.hidden.push_back(node);
        } else if (key == "shadows" && (value == "none" || value == "hard" || value == "soft")) {
            v.shadows = value == "none"   ? LightShadows::None
                        : value == "hard" ? LightShadows::Hard
                                          : LightShadows::Soft;
        } else if (key == "shadowres" && std::atoi(value.c_str()) > 0) {
            v.shadowResolution = std::atoi(value.c_str());
        } else {
            std::fprintf(stderr,
                         "cannot read \"%s\" (hide=<node path>, shadows=none|hard|soft, shadowres=N)\n",
                         item.c_str());
            return false;
        }
    }
    return true;
}

int Compare(Setup& s, const std::string& spec) {
    std::vector<Version> versions;
    for (const std::string& text : Split(spec, ';')) {
        versions.emplace_back();
        if (!ParseVersion(s, text, versions.back())) return 2;
    }
    const std::vector<QualityLevel> levels(QualitySettings::Levels().begin(),
                                           QualitySettings::Levels().end());
    const int level = QualitySettings::GetQualityLevel();
    const auto apply = [&](const Version& v) {
        for (const Version& other : versions)
            for (SceneNode* n : other.hidden) n->SetActive(true);
        for (SceneNode* n : v.hidden) n->SetActive(false);
        s.demo->light->shadows = v.shadows;
        std::vector<QualityLevel> changed = levels;
        if (v.shadowResolution > 0) changed[static_cast<size_t>(level)].shadowResolution = v.shadowResolution;
        QualitySettings::SetLevels(changed);
        QualitySettings::SetQualityLevel(level);
    };
    for (const Version& v : versions) {
        apply(v);
        for (int i = 0; i < kLapFrames / 4; ++i) s.Frame(false);
    }
    constexpr int kTurns = 60, kFramesPerTurn = 10, kSettleFrames = 3;
    for (int turn = 0; turn < kTurns; ++turn)
        for (Version& v : versions) {
            apply(v);
            for (int i = 0; i < kSettleFrames; ++i) s.Frame(false);
            for (int i = 0; i < kFramesPerTurn; ++i) {
                const double process = ProcessCpuMs(), main = CpuMs(CLOCK_THREAD_CPUTIME_ID);
                v.frame.push_back(s.Frame(false));
                v.processCpu.push_back(ProcessCpuMs() - process);
                v.mainCpu.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - main);
            }
        }
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::printf("%-48s %9s %11s %11s\n", "version", "frame ms", "process cpu", "main cpu");
    for (Version& v : versions)
        std::printf("%-48s %9.2f %11.2f %11.2f\n", v.text.c_str(), median(v.frame), median(v.processCpu),
                    median(v.mainCpu));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Platform::RegisterAppTypes();
    std::string compare;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--compare") == 0) {
            compare = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);
    auto setup = std::make_unique<Setup>();
    if (!compare.empty()) {
        if (!setup->Open()) {
            std::fprintf(stderr, "cannot open the demo in a GL window: %s\n", setup->error.c_str());
            return 1;
        }
        const int result = Compare(*setup, compare);
        setup.reset();
        return result;
    }
    if (setup->Open()) {
        g_setup = setup.get();
        std::printf("540x960 on %s, demo scene, soft shadows\n",
                    setup->driver->Renderer()->DeviceName().c_str());
    } else {
        std::fprintf(stderr, "cannot open the demo in a GL window: %s\n", setup->error.c_str());
    }
    benchmark::RunSpecifiedBenchmarks();
    if (g_setup && g_bareP50 > 0 && g_frameP50 > 0)
        std::printf(
            "demo frame p50 %.2f ms p99 %.2f ms; bare frame p50 %.2f ms p99 %.2f ms; ratio p50 %.1fx p99 "
            "%.1fx; %.2f allocations per frame\n",
            g_frameP50, g_frameP99, g_bareP50, g_bareP99, g_frameP50 / g_bareP50, g_frameP99 / g_bareP99,
            g_allocsPerFrame);
    g_setup = nullptr;
    setup.reset();
    benchmark::Shutdown();
    return 0;
}
