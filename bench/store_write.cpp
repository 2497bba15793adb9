// bench-module: platform/store
// One preference write as the game makes it: set, committed before the call returns, on a
// store file on this machine's disk. The goal is a median under 100 microseconds.
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreFile.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class StoreFolder {
public:
    StoreFolder()
        : path_(std::filesystem::temp_directory_path() / ("sr-bench-store-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~StoreFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The same few keys again and again, like the game's counters and flags. Each write is
// also timed on its own, for the median and the tail of single writes.
void BM_PrefSetIntCommitted(benchmark::State& state) {
    StoreFolder folder;
    auto file = Platform::StoreFile::OpenInFolder(folder.Path());
    if (!file->IsPersistent()) state.SkipWithError("no store file");
    Platform::PrefStore& prefs = file->Prefs();
    const std::string keys[] = {"GoldCurrency", "Level", "BGMClipIndex", "EarnGold3Completion"};
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = prefs.SetInt(keys[i & 3], i);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_PrefSetIntCommitted)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A growing store: every write a new key (the first start of a player, missions appearing).
void BM_PrefSetStringNewKey(benchmark::State& state) {
    StoreFolder folder;
    auto file = Platform::StoreFile::OpenInFolder(folder.Path());
    if (!file->IsPersistent()) state.SkipWithError("no store file");
    Platform::PrefStore& prefs = file->Prefs();
    int i = 0;
    for (auto _ : state) {
        const bool ok = prefs.SetString("key" + std::to_string(i++), "2026-03-01 12:00:00");
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefSetStringNewKey)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// For comparison with the writes: a read of a present key.
void BM_PrefGetInt(benchmark::State& state) {
    StoreFolder folder;
    auto file = Platform::StoreFile::OpenInFolder(folder.Path());
    Platform::PrefStore& prefs = file->Prefs();
    prefs.SetInt("Level", 12);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("Level", 1));
}
BENCHMARK(BM_PrefGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
