// bench-module: platform/audio
// The first play of a music clip, as the menu starts it: streamed from the assets (the
// pack the build makes), against decoding the same file whole as short sounds are. Each
// iteration plays a clip that has never played. Run with SDL_AUDIODRIVER=dummy where there
// is no sound card.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kMusic = "sounds/music_menu_theme";

std::unique_ptr<Platform::SdlAudioBackend> OpenDevice(benchmark::State& state) {
    auto backend = Platform::SdlAudioBackend::Open();
    if (!backend) state.SkipWithError("no audio device (try SDL_AUDIODRIVER=dummy)");
    return backend;
}

void BM_FirstPlayStreamed(benchmark::State& state) {
    Platform::Engine engine;
    if (!Platform::AssetCache::SetRoot(SR_ASSET_PACK)) state.SkipWithError("no asset pack");
    const Platform::AudioClip* music = Platform::AssetCache::Load<Platform::AudioClip>(kMusic);
    auto backend = OpenDevice(state);
    if (!music || !backend) return;
    for (auto _ : state) {
        const Platform::VoiceId voice = backend->Start(*music, {});
        benchmark::DoNotOptimize(voice);
        state.PauseTiming();
        backend->Stop(voice);
        backend->Update(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayStreamed)->Unit(benchmark::kMillisecond);

void BM_FirstPlayDecodedWhole(benchmark::State& state) {
    Platform::Engine engine;
    if (!Platform::AssetCache::SetRoot(SR_ASSET_PACK)) state.SkipWithError("no asset pack");
    const auto bytes = Platform::AssetCache::Source().Read(std::string(kMusic) + ".ogg");
    auto backend = OpenDevice(state);
    if (!bytes || !backend) return;
    for (auto _ : state) {
        state.PauseTiming();
        Platform::AudioClip clip;  // read from its bytes: not streamed
        clip.LoadFromBytes(*bytes, kMusic);
        state.ResumeTiming();
        const Platform::VoiceId voice = backend->Start(clip, {});
        benchmark::DoNotOptimize(voice);
        state.PauseTiming();
        backend->Stop(voice);
        backend->Update(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayDecodedWhole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Platform::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
