// bench-module: game/all
// Building a level of eight stage parts (each a curved path with 24 track items) plus the
// finish, with a fresh shoe controller, through LevelController::PrepareNewLevel; the level
// built before it is destroyed in the same iteration, as between two runs.
#include "BenchLevel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PrepareNewLevel(benchmark::State& state) {
    BenchSupport::BenchLevel world;
    world.engine.StepFrames(1);
    for (auto _ : state) {
        world.controller->PrepareNewLevel();
        world.engine.ProcessDestroyQueue();
        benchmark::DoNotOptimize(world.controller->activeLevel.Get());
    }
    state.counters["splines"] = static_cast<double>(world.controller->activeLevel->splineList.size());
}
BENCHMARK(BM_PrepareNewLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
