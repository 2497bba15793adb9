#include "app/GameApp.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"

#include <cstdio>

namespace App {
namespace {
int HeadlessRun(const Options& options) {
    Platform::Engine engine;
    if (!Platform::SceneLoader::LoadInto(options.scene, engine.MainScene())) return 1;
    for (int i = 0; i < options.frames; ++i) engine.Step(1.0f / 60.0f);
    std::printf("played %d frames of %s\n", options.frames, options.scene.c_str());
    return 0;
}
}  // namespace

int RunGame(const Options& options) {
    if (!options.assetsDir.empty()) Platform::AssetCache::SetRoot(options.assetsDir);
    if (options.seed) Platform::Random::InitState(*options.seed);
    Options effective = options;
    if (effective.scene == "scenes/game" &&
        !Platform::FileSystem::Exists(Platform::AssetCache::FullPath("scenes/game.json"))) {
        // Until the game scene exists, the placeholder stands in for it.
        effective.scene = "scenes/placeholder";
    }
    const int code = HeadlessRun(effective);
    if (options.validate && Platform::Log::ErrorCount() > 0) {
        std::fprintf(stderr, "validate: %zu problem(s) found\n", Platform::Log::ErrorCount());
        return 1;
    }
    return code;
}

}  // namespace App
