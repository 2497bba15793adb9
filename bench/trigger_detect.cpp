// bench-module: platform/physics
// One moving shoe against 500 track triggers (gates, pickups, money), the contact pass of
// one frame. The shoe runs down the track, so entries happen as they would in play.
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerSystem.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

// Every item gets one of these and so does the shoe, but only the shoe's count is reported at the
// end.
class Counter : public Component {
public:
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};

void BM_OneBodyAgainst500Triggers(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.MainScene();
    SceneNode* track = scene.CreateNode("Track");
    for (int i = 0; i < 500; ++i) {
        SceneNode* item = track->CreateChild("Item");
        // One item per unit of z, cycling through three lanes: i = 5 gives 5 % 3 - 1 = 1, so x =
        // 1.6 and z = 5.
        item->SetLocalPosition({static_cast<float>(i % 3 - 1) * 1.6f, 0.5f, static_cast<float>(i)});
        item->SetLocalRotation(Euler(0, static_cast<float>(i % 7) * 10.0f, 0));
        Collider* c = nullptr;
        if (i % 2 == 0) {
            auto* box = item->AddComponent<BoxCollider>();
            box->size = {1.5f, 1.5f, 0.4f};
            c = box;
        } else {
            auto* ball = item->AddComponent<SphereCollider>();
            ball->radius = 0.4f;
            c = ball;
        }
        c->isTrigger = true;
        item->AddComponent<Counter>();
    }
    SceneNode* shoe = scene.CreateNode("Shoe");
    shoe->AddComponent<KinematicBody>();
    shoe->AddComponent<BoxCollider>()->size = {0.6f, 0.5f, 1.0f};
    auto* counter = shoe->AddComponent<Counter>();
    TriggerSystem& triggers = engine.GetSystem<TriggerSystem>();
    // An untimed first pass, so work done only once stays out of the measurement. Entries it
    // raises remain in the count, which is not reset.
    triggers.DetectContacts();

    float z = 0;
    for (auto _ : state) {
        z += 4.0f / 60.0f;
        // The last item sits at z = 499, so the shoe starts over once past the track, after about
        // 7,500 steps of 0.067.
        if (z > 500) z = 0;
        shoe->SetPosition({0, 0.5f, z});
        triggers.DetectContacts();
    }
    // A running total over all iterations, so it grows with the iteration count.
    state.counters["entries"] = counter->entries;
}
BENCHMARK(BM_OneBodyAgainst500Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
