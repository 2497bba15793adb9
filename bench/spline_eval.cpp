// bench-module: platform/math
// The shoe's per-frame spline work: a travel to the next percent and an evaluation there,
// on a stage-sized path (14 points, about 80 units with bends and a climb).
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/math/SplinePath.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Platform;

namespace {

SplinePath* StagePath(Engine& engine) {
    std::vector<Vec3> points;
    for (int i = 0; i < 14; ++i) {
        const float z = 6.0f * static_cast<float>(i);
        points.emplace_back(4.0f * std::sin(0.5f * static_cast<float>(i)), 0.3f * static_cast<float>(i % 4),
                            z);
    }
    auto* path = engine.MainScene().CreateNode("Stage")->AddComponent<SplinePath>();
    path->SetPoints(std::move(points));
    path->RebuildImmediate();
    return path;
}

void BM_SplineEvaluate(benchmark::State& state) {
    Engine engine;
    SplinePath* path = StagePath(engine);
    SplineSample sample;
    double percent = 0;
    for (auto _ : state) {
        path->Evaluate(percent, sample);
        benchmark::DoNotOptimize(sample);
        percent += 0.000731;
        if (percent > 1) percent -= 1;
    }
}
BENCHMARK(BM_SplineEvaluate)->Unit(benchmark::kNanosecond);

void BM_SplineTravelAndEvaluate(benchmark::State& state) {
    Engine engine;
    SplinePath* path = StagePath(engine);
    const float length = path->CalculateLength();
    SplineSample sample;
    float travelled = 0;
    for (auto _ : state) {
        travelled += 4.0f / 60.0f;  // the default speed at 60 frames a second
        if (travelled > length) travelled = 0;
        const double percent = path->Travel(0, travelled);
        path->Evaluate(percent, sample);
        benchmark::DoNotOptimize(sample);
    }
}
BENCHMARK(BM_SplineTravelAndEvaluate)->Unit(benchmark::kNanosecond);

// Not on the frame path: once per stage placed, when the level is built.
void BM_SplineRebuild(benchmark::State& state) {
    Engine engine;
    SplinePath* path = StagePath(engine);
    for (auto _ : state) {
        path->RebuildImmediate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SplineRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
