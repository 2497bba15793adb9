// bench-module: app
// Heap allocations of every frame of the real game, headless (nothing drawn): the shipped
// scene, the built-in player at its best, a fresh in-memory store. It prints, per game
// state, the frames seen and the mean and the most a frame allocated, from the second run
// on (the first run warms pools, caches and buffers up). Steady play allocates nothing.
// A frame in which the state changes is a row of its own ("Gameplay>FinishSuccess"): it
// saves the run and opens the next screen, which is not a frame of steady play.
//
//   bench_play_allocations [runs]          (default 6 runs)
//   SR_ALLOC_TRACE=N bench_play_allocations  also prints the call stacks of the first N
//                                            allocations made in a steady frame
// Symbols: pipe the stacks through `addr2line -fCpe <the program>` on the offsets.
#include "app/AutoPlayer.h"
#include "app/RegisterTypes.h"
#include "game/GameManager.h"
#include "platform/app/AllocationCounter.h"
#include "platform/app/Application.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/Services.h"
#include "platform/store/ScopedStore.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

namespace {
// Stacks still to print; only while a steady frame runs.
std::atomic<int> g_traceLeft{0};
bool g_tracing = false;
thread_local bool g_inTrace = false;

void Trace() {
    if (g_inTrace || !g_tracing || g_traceLeft.load() <= 0) return;
    g_inTrace = true;
    --g_traceLeft;
    std::array<void*, 24> frames{};
    const int n = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::fputs("--- allocation in a steady frame\n", stderr);
    backtrace_symbols_fd(frames.data(), n, 2);
    g_inTrace = false;
}
}  // namespace

namespace {

// The player's finger, ahead of the input system, as in the game's own program.
class PlayerHook : public Platform::EngineSystem {
public:
    int SystemOrder() const override { return -100; }
    void OnFrame(Platform::FramePhase phase) override {
        if (phase == Platform::FramePhase::EarlyUpdate && player) player->BeforeFrame();
    }
    App::AutoPlayer* player = nullptr;
};

std::string StateName() {
    const Game::GameManager* gm = Game::GameManager::Instance();
    return gm ? Platform::EnumName(gm->CurrentGameState()) : std::string("None");
}

struct StateFigures {
    long frames = 0;
    long withAllocations = 0;
    size_t total = 0;
    size_t most = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(2, std::atoi(argv[1])) : 6;
    const char* trace = std::getenv("SR_ALLOC_TRACE");
    g_traceLeft = trace ? std::atoi(trace) : 0;
    if (g_traceLeft > 0) Platform::AllocationCounter::SetObserver(&Trace);

    App::RegisterTypes();
    if (!Platform::ComponentRegistry::CheckDeclarations()) return 1;
    Platform::ScopedStore store;
    Platform::Services::ResetToFakes();
    Platform::Application::Reset();

    std::map<std::string, StateFigures> figures;
    {
        Platform::Engine engine;
        App::AutoPlayer player(engine);
        engine.GetSystem<PlayerHook>().player = &player;
        if (!Platform::SceneLoader::LoadInto("scenes/game", engine.MainScene())) return 1;
        const long frameLimit = static_cast<long>(runs) * 90 * 60 + 600;
        for (long frame = 0; frame < frameLimit && static_cast<int>(player.Results().size()) < runs;
             ++frame) {
            // Steady: from the second run on, once a state has lasted a few frames.
            const bool warm = !player.Results().empty();
            const std::string state = StateName();
            g_tracing = warm && state == "Gameplay";
            const size_t before = Platform::AllocationCounter::Allocations();
            engine.Step(1.0f / 60.0f);
            const size_t made = Platform::AllocationCounter::Allocations() - before;
            g_tracing = false;
            if (!warm) continue;
            const std::string after = StateName();
            if (after != state) {
                StateFigures& change = figures[state + ">" + after];
                ++change.frames;
                change.total += made;
                change.most = std::max(change.most, made);
                change.withAllocations += made > 0 ? 1 : 0;
                continue;
            }
            StateFigures& f = figures[state];
            ++f.frames;
            f.total += made;
            f.most = std::max(f.most, made);
            f.withAllocations += made > 0 ? 1 : 0;
        }
        if (static_cast<int>(player.Results().size()) < runs) {
            std::fprintf(stderr, "only %zu of %d runs finished\n", player.Results().size(), runs);
            return 1;
        }
    }
    std::printf("%-26s %8s %10s %8s %6s\n", "state", "frames", "allocating", "mean", "most");
    for (const auto& [state, f] : figures)
        std::printf("%-26s %8ld %10ld %8.2f %6zu\n", state.c_str(), f.frames, f.withAllocations,
                    f.frames ? static_cast<double>(f.total) / static_cast<double>(f.frames) : 0.0, f.most);
    return 0;
}
