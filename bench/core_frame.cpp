// bench-module: platform/core
// A frame of 1,000 running components, and Instantiate of a 50-node template with 100
// components.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

class Spinner : public Component {
public:
    float speed = 90;
    float angle = 0;
    // At the 1/60 s step used here, a speed of 90 adds 1.5 per frame.
    void Update() override { angle += speed * Time::DeltaTime(); }
    void Reflect(FieldVisitor& v) override { v("speed", speed); }
};

// Has no Update: it is here for copying, with a node reference, a string, a vector and a list to
// reflect.
class Linked : public Component {
public:
    Ref<SceneNode> target;
    std::string label = "piece";
    Vec3 offset{1, 2, 3};
    std::vector<int> values{1, 2, 3};
    void Reflect(FieldVisitor& v) override {
        v("target", target);
        v("label", label);
        v("offset", offset);
        v("values", values);
    }
};

void BM_FrameOf1000Components(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.MainScene().CreateNode("n")->AddComponent<Spinner>();
    // One untimed step keeps first-frame work out of the figures.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameOf1000Components)->Unit(benchmark::kMicrosecond);

void BM_Instantiate50Nodes100Components(benchmark::State& state) {
    Engine engine;
    auto root = std::make_unique<SceneNode>("Part");
    SceneNode* previous = root.get();
    for (int i = 0; i < 49; ++i) {
        // Every seventh node starts a new chain under the root, giving seven chains of seven
        // nodes, 50 with the root.
        SceneNode* n = (i % 7 == 0 ? root.get() : previous)->AddChild(std::make_unique<SceneNode>("c"));
        previous = n;
    }
    // Breadth-first list that grows while it is walked, hence indices: push_back may invalidate
    // iterators.
    std::vector<SceneNode*> all{root.get()};
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t c = 0; c < all[i]->ChildCount(); ++c) all.push_back(all[i]->Child(c));
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->AddComponent<Spinner>();
        // Links run across the tree: node 8 targets 56 % 50 = 6. As 7 and 50 share no factor, each
        // node is targeted exactly once.
        all[i]->AddComponent<Linked>()->target = all[(i * 7) % all.size()];
    }
    NodeTemplate tpl(std::move(root));
    for (auto _ : state) {
        SceneNode* copy = Instantiate(tpl);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // Removed at once and off the clock, so copies do not pile up in the scene.
        engine.DestroyImmediate(*copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate50Nodes100Components)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the benchmarks run, as Instantiate needs both types registered.
    SR_REGISTER_COMPONENT(Spinner);
    SR_REGISTER_COMPONENT(Linked);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
