// bench-module: platform/tween
// One frame's step of 1,000 running tweens: float fields through a setter, and node moves.
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Platform;

namespace {

// Both benchmark names spell this number out, so a change here must be carried into them.
constexpr int kTweens = 1000;

void BM_Step1000FloatTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(kTweens);
    // Durations run from 1 to 1.999, so the tweens drift apart instead of all turning on the same
    // frame. Each setter writes its own slot through a reference to the vector, which must outlast
    // the stepping.
    for (int i = 0; i < kTweens; ++i)
        Tweens::FromTo([&values, i](float v) { values[static_cast<size_t>(i)] = v; }, 0, 1, 1.0f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    TweenManager& tweens = TweenManager::Get();
    // Stepped once before timing, so first-step work is not measured.
    tweens.Step(1.0f / 60, 1.0f / 60);
    for (auto _ : state) {
        tweens.Step(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["active"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_Step1000FloatTweens)->Unit(benchmark::kMicrosecond);

void BM_Step1000NodeMoves(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        SceneNode* node = engine.MainScene().CreateNode("coin");
        // Node 500, for example, heads for (0, 2.5, 500) over 1.5.
        Tweens::LocalMove(node, {0, 2.5f, 1.0f * i}, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& tweens = TweenManager::Get();
    tweens.Step(1.0f / 60, 1.0f / 60);
    for (auto _ : state) tweens.Step(1.0f / 60, 1.0f / 60);
    // Shows how many tweens were still running when the timing ended.
    state.counters["active"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_Step1000NodeMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
