#include "app/GameApp.h"

#include "app/AutoPlayer.h"
#include "game/GameManager.h"
#include "platform/app/Application.h"
#include "platform/app/DesktopDriver.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/FakeInternetReachability.h"
#include "platform/services/Services.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace App {
namespace {

constexpr int kHeadlessRuns = 8;  // headless autoplay without --levels
// How long a scripted window run may take in wall-clock time before it counts as stuck.
constexpr double kScriptedSeconds = 120;
constexpr double kSecondsPerRun = 120;
// The autoplayer's own mistakes follow --seed; without one they are still the same each time.
constexpr uint64_t kDefaultSkillSeed = 0x5eed5u;

// The app's own per-frame work, ahead of the input system: the autoplayer's finger, the
// end of an autoplayed session and the screenshot wanted at a given state.
class AppFrameHooks : public Platform::EngineSystem {
public:
    int SystemOrder() const override { return -100; }
    void OnFrame(Platform::FramePhase phase) override {
        if (phase != Platform::FramePhase::EarlyUpdate) return;
        if (autoPlayer) {
            // The moment the menu could take a tap, and the one the player's tap (after its
            // glance at the menu) started the run. A tap is aimed at a menu on screen: the
            // frame the menu opened in must have been drawn first.
            if (!menuReadyReported) {
                const bool takes = autoPlayer->MenuTakesTap();
                if (takes && menuWasOpen) {
                    menuReadyReported = true;
                    Platform::ReportStartup("menu takes a tap");
                }
                Game::GameManager* gm = Game::GameManager::Instance();
                menuWasOpen = gm && gm->CurrentGameState() == Game::GameState::Menu;
            }
            autoPlayer->BeforeFrame();
            Game::GameManager* gm = Game::GameManager::Instance();
            if (!startupReported && gm && gm->CurrentGameState() == Game::GameState::Gameplay) {
                startupReported = true;
                Platform::ReportStartup("menu took a tap");
            }
            if (runsWanted > 0 && static_cast<int>(autoPlayer->Results().size()) >= runsWanted)
                Platform::Application::Quit();
        }
        if (!screenshotAt.empty() && !screenshotDone) {
            Game::GameManager* gm = Game::GameManager::Instance();
            if (gm && Platform::EnumName(gm->CurrentGameState()) == screenshotAt) {
                screenshotDone = true;
                Platform::Application::RequestScreenshot();
            }
        }
    }
    std::unique_ptr<AutoPlayer> autoPlayer;
    int runsWanted = 0;  // the session ends once this many runs are over; 0 plays on
    std::string screenshotAt;
    bool menuReadyReported = false;
    bool menuWasOpen = false;  // at the last frame's start, so that frame showed the menu
    bool startupReported = false;
    bool screenshotDone = false;
};

// False when another copy of the game already plays on the data folder.
bool OpenStoreAndServices(const Options& options) {
    const auto folder = Platform::DataFolder::Resolve(options.dataDir);
    // Held until the process ends: two games on one folder would overwrite each other's gold.
    static std::unique_ptr<Platform::DataFolderLock> folderLock;
    std::string why;
    folderLock.reset();  // this process's own lock from an earlier run
    folderLock = Platform::DataFolderLock::Acquire(folder, why);
    if (!folderLock) {
        std::fprintf(stderr, "Shoe Runner cannot start: %s.\n", why.c_str());
        return false;
    }
    Platform::StoreFile::Install(Platform::StoreFile::OpenInFolder(folder, options.fresh));
    if (options.headless) {
        // Headless runs report to the recording fakes; only reachability follows the option.
        auto internet = std::make_unique<Platform::FakeInternetReachability>();
        internet->SetOnline(!options.offline);
        Platform::Services::SetInternet(std::move(internet));
        return true;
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
    return true;
}

int RunsWanted(const Options& options) {
    if (!options.autoplay) return 0;
    if (options.levels > 0) return options.levels;
    return options.headless ? kHeadlessRuns : 0;
}

// The autoplayed session's last line, and whether it played every run it was asked for.
int ReportRuns(const AutoPlayer& player, int runsWanted) {
    int won = 0;
    for (const auto& r : player.Results()) won += r.success ? 1 : 0;
    const int played = static_cast<int>(player.Results().size());
    std::printf("summary: %d runs, %d won, %d lost\n", played, won, played - won);
    std::fflush(stdout);
    if (runsWanted > 0 && played < runsWanted) {
        std::fprintf(stderr, "autoplay: only %d of %d runs finished\n", played, runsWanted);
        return 1;
    }
    return 0;
}

int PlayHeadless(Platform::Engine& engine, const Options& options, int runsWanted) {
    if (options.benchFrames > 0 || !options.autoplay) {
        Platform::DriverOptions driver;
        driver.headless = true;
        driver.benchFrames = options.benchFrames;
        driver.maxFrames = options.frames.value_or(Options::kHeadlessFrames);
        const long before = static_cast<long>(engine.Time().frameCount);
        const int code = Platform::HeadlessDriver::Run(engine, driver);
        if (options.benchFrames == 0)
            std::printf("played %ld frames\n", static_cast<long>(engine.Time().frameCount) - before);
        return code;
    }
    // Generous: a run lasts well under a minute of game time.
    const long frameLimit = static_cast<long>(runsWanted) * 90 * 60 + 600;
    const auto started = std::chrono::steady_clock::now();
    long frame = 0;
    Platform::HeadlessDriver::SetNothingDrawn(engine);
    for (; frame < frameLimit && !Platform::Application::IsQuitRequested(); ++frame)
        engine.Step(Platform::HeadlessDriver::kFrameDelta);
    // On stderr: the run lines on stdout stay the same from one machine to the next.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double played = static_cast<double>(frame) * Platform::HeadlessDriver::kFrameDelta;
    std::fprintf(stderr, "headless: %ld frames, %.0f s of play in %.3f s, %.0fx real time\n", frame, played,
                 wall, wall > 0 ? played / wall : 0.0);
    return 0;
}

int PlayInWindow(Platform::Engine& engine, const Options& options, int runsWanted) {
    Platform::DriverOptions driver;
    driver.width = options.width;
    driver.height = options.height;
    driver.screenshotPath = options.screenshot;
    driver.screenshotAt = options.screenshotAt;
    driver.benchFrames = options.benchFrames;
    // The autoplayer's run is what a frame budget is about, not the loading screen.
    if (options.autoplay)
        driver.benchStartsWhen = [] {
            const Game::GameManager* gm = Game::GameManager::Instance();
            return gm && gm->CurrentGameState() == Game::GameState::Gameplay;
        };
    driver.maxFrames = options.frames.value_or(0);
    // A picture taken at exit needs an exit.
    if (!options.screenshot.empty() && options.screenshotAt.empty() && !options.frames)
        driver.maxFrames = Options::kHeadlessFrames;
    // A run that ends by itself is watched by a script, not a player: another window taking
    // the focus must not stop it, and one that never gets there must still end.
    const bool scripted = driver.maxFrames > 0 || !options.screenshot.empty() || runsWanted > 0;
    if (scripted) {
        driver.pauseWhenUnfocused = false;
        double seconds = kScriptedSeconds;
        if (runsWanted > 0) seconds += kSecondsPerRun * runsWanted;
        if (driver.maxFrames > 0) seconds += driver.maxFrames / 10.0;  // even at 10 frames a second
        driver.maxSeconds = seconds;
    }
    return Platform::DesktopDriver::Run(engine, driver);
}

}  // namespace

int RunGame(const Options& options) {
    if (std::string problem;
        !options.assetsDir.empty() && !Platform::AssetCache::SetRoot(options.assetsDir, &problem)) {
        std::fprintf(stderr, "shoe-runner: %s\n", problem.c_str());
        return 1;
    }
    if (options.seed) Platform::Random::InitState(*options.seed);
    Platform::Application::Reset();
    if (!OpenStoreAndServices(options)) return 1;
    if (!options.dataDir.empty() && Platform::StoreFile::Current().Path().empty()) {
        // Playing on would throw away everything the player earns. A store that can be read
        // but not written still has its file and holds this play's changes until it can.
        std::fprintf(stderr, "shoe-runner: the store cannot be kept in '%s'\n", options.dataDir.c_str());
        return 1;
    }

    int code = 0;
    const int runsWanted = RunsWanted(options);
    {
        Platform::Engine engine;
        auto& hooks = engine.GetSystem<AppFrameHooks>();
        hooks.screenshotAt = options.screenshotAt;
        hooks.runsWanted = runsWanted;
        if (options.autoplay) {
            hooks.autoPlayer = std::make_unique<AutoPlayer>(engine);
            hooks.autoPlayer->SetSkill(options.autoplaySkill, options.seed.value_or(kDefaultSkillSeed));
            hooks.autoPlayer->onRunFinished = [](const RunResult& r) {
                std::printf("%s\n", AutoPlayer::Describe(r).c_str());
                std::fflush(stdout);
            };
        }
        if (!Platform::SceneLoader::LoadInto(options.scene, engine.MainScene())) return 1;
        code = options.headless ? PlayHeadless(engine, options, runsWanted)
                                : PlayInWindow(engine, options, runsWanted);
        if (hooks.autoPlayer && options.benchFrames == 0)
            code = std::max(code, ReportRuns(*hooks.autoPlayer, runsWanted));
        Platform::PrefStore::Current().Commit();
    }
    if (options.validate && Platform::Log::ErrorCount() > 0) {
        std::fprintf(stderr, "validate: %zu problem(s) found\n", Platform::Log::ErrorCount());
        return 1;
    }
    return code;
}

}  // namespace App
