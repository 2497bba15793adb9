// bench-module: platform/render
// One mesh made of many small parts, the way a primitive with many pieces or a merged
// decoration is built: box after box appended into the same MeshData, each placed by its
// own transform. The time per build should grow with the number of parts, not its square.
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshData.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

void BM_AppendParts(benchmark::State& state) {
    const MeshData part = MeshBuilder::Box(Vec3(0.5f));
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MeshData mesh;
        for (int i = 0; i < count; ++i)
            mesh.Append(part, glm::translate(Mat4(1.0f), Vec3(static_cast<float>(i % 40), 0,
                                                              static_cast<float>(i / 40))));
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(count) * static_cast<double>(part.vertices.size());
}
BENCHMARK(BM_AppendParts)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
