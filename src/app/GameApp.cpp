#include "app/GameApp.h"

#include "app/AutoPlayer.h"
#include "game/GameManager.h"
#include "platform/app/Application.h"
#include "platform/app/DesktopDriver.h"
#include "platform/app/UiAnimatedProperties.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/FakeInternetReachability.h"
#include "platform/services/Services.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreFile.h"

#include <cstdio>
#include <memory>

namespace App {
namespace {

// The app's own per-frame work, ahead of the input system: the autoplayer's finger and
// the screenshot wanted at a given state.
class AppFrameHooks : public Platform::EngineSystem {
public:
    int SystemOrder() const override { return -100; }
    void OnFrame(Platform::FramePhase phase) override {
        if (phase != Platform::FramePhase::EarlyUpdate) return;
        if (autoPlayer) autoPlayer->BeforeFrame();
        if (!screenshotAt.empty() && !screenshotDone) {
            Game::GameManager* gm = Game::GameManager::Instance();
            if (gm && Platform::EnumName(gm->CurrentGameState()) == screenshotAt) {
                screenshotDone = true;
                Platform::Application::RequestScreenshot();
            }
        }
    }
    std::unique_ptr<AutoPlayer> autoPlayer;
    std::string screenshotAt;
    bool screenshotDone = false;
};

std::string SceneToLoad(const Options& options) {
    if (options.scene == "scenes/game" &&
        !Platform::FileSystem::Exists(Platform::AssetCache::FullPath("scenes/game.json")))
        return "scenes/placeholder";  // until the game scene exists
    return options.scene;
}

void OpenStoreAndServices(const Options& options) {
    const auto folder = Platform::DataFolder::Resolve(options.dataDir);
    Platform::StoreFile::Install(Platform::StoreFile::OpenInFolder(folder, options.fresh));
    if (options.headless) {
        // Headless runs report to the recording fakes; only reachability follows the option.
        auto internet = std::make_unique<Platform::FakeInternetReachability>();
        internet->SetOnline(!options.offline);
        Platform::Services::SetInternet(std::move(internet));
        return;
    }
    Platform::DesktopServicesConfig config;
    config.dataFolder = folder;
    config.offline = options.offline;
    config.language.load = []() -> std::optional<std::string> {
        auto& prefs = Platform::PrefStore::Current();
        if (!prefs.HasKey("Language")) return std::nullopt;
        return prefs.GetString("Language");
    };
    config.language.save = [](const std::string& code) {
        Platform::PrefStore::Current().SetString("Language", code);
    };
    Platform::DesktopServices::Install(config);
}

int PlayHeadless(Platform::Engine& engine, const Options& options, AppFrameHooks& hooks) {
    if (!options.autoplay) {
        engine.StepFrames(options.frames);
        std::printf("played %d frames\n", options.frames);
        return 0;
    }
    const int runs = options.levels > 0 ? options.levels : 8;
    // Generous: a run lasts well under a minute of game time.
    const long frameLimit = static_cast<long>(runs) * 90 * 60 + 600;
    long frame = 0;
    while (static_cast<int>(hooks.autoPlayer->Results().size()) < runs && frame < frameLimit &&
           !Platform::Application::IsQuitRequested()) {
        engine.Step(1.0f / 60.0f);
        ++frame;
    }
    int won = 0;
    for (const auto& r : hooks.autoPlayer->Results()) won += r.success ? 1 : 0;
    const int played = static_cast<int>(hooks.autoPlayer->Results().size());
    std::printf("summary: %d runs, %d won, %d lost\n", played, won, played - won);
    if (played < runs) {
        std::fprintf(stderr, "autoplay: only %d of %d runs finished within %ld frames\n", played, runs,
                     frameLimit);
        return 1;
    }
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    if (!options.assetsDir.empty()) Platform::AssetCache::SetRoot(options.assetsDir);
    if (options.seed) Platform::Random::InitState(*options.seed);
    Platform::Application::Reset();
    Platform::RegisterUiAnimatedProperties();
    OpenStoreAndServices(options);

    int code = 0;
    {
        Platform::Engine engine;
        auto& hooks = engine.GetSystem<AppFrameHooks>();
        hooks.screenshotAt = options.screenshotAt;
        if (options.autoplay) {
            hooks.autoPlayer = std::make_unique<AutoPlayer>(engine);
            hooks.autoPlayer->onRunFinished = [](const RunResult& r) {
                std::printf("%s\n", AutoPlayer::Describe(r).c_str());
                std::fflush(stdout);
            };
        }
        if (!Platform::SceneLoader::LoadInto(SceneToLoad(options), engine.MainScene())) return 1;
        if (options.headless) {
            code = PlayHeadless(engine, options, hooks);
        } else {
            Platform::DriverOptions driver;
            driver.width = options.width;
            driver.height = options.height;
            driver.screenshotPath = options.screenshot;
            driver.screenshotAt = options.screenshotAt;
            driver.benchFrames = options.benchFrames;
            // A picture taken at exit needs an exit: after --frames frames.
            if (!options.screenshot.empty() && options.screenshotAt.empty())
                driver.maxFrames = options.frames;
            code = Platform::DesktopDriver::Run(engine, driver);
        }
        Platform::PrefStore::Current().Commit();
    }
    if (options.validate && Platform::Log::ErrorCount() > 0) {
        std::fprintf(stderr, "validate: %zu problem(s) found\n", Platform::Log::ErrorCount());
        return 1;
    }
    return code;
}

}  // namespace App
