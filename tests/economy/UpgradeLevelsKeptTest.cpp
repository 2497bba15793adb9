// Upgrade levels on a real data folder, with the real game scene: what one session won is
// there in the next, whether the game was closed or killed right after the result. Each
// earlier session runs in a child process, so the next one starts from the file alone.
#include "economy/UpgradePanel.h"
#include "economy/UpgradeSaveData.h"
#include "game/GameManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/store/ScopedStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

using Casual::Scripts::UpgradePanel;
using Casual::Scripts::UpgradeSaveData;
using Casual::Scripts::UpgradeType;

namespace {

class DataFolder {
public:
    DataFolder()
        : path_(std::filesystem::temp_directory_path() / ("sr-upgrades-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

enum class Ending { Close, WaitForKill };

class UpgradeLevelsKeptTest : public TestSupport::ShippedGameFixture {
protected:
    // Loads the game on the folder's store and opens the upgrade page from the menu.
    UpgradePanel* OpenPage(const std::filesystem::path& folder) {
        store_ = std::make_unique<Platform::ScopedStore>(Platform::StoreFile::OpenInFolder(folder));
        if (!Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene())) return nullptr;
        for (int frame = 0; frame < 10 * 60 && !InMenu(); ++frame) engine_.Step(1.0f / 60.0f);
        if (!InMenu()) return nullptr;
        engine_.StepFrames(2, 1.0f / 60.0f);  // the menu's first frames set its bar up
        // As a player gets there: the bar's upgrade button brings the page in.
        Platform::SceneNode* button =
            engine_.MainScene().Find("UICanvas/MenuPanel/BottomMenu/Buttons/Upgrade");
        if (!button) return nullptr;
        Tap(*button);
        engine_.StepFrames(30, 1.0f / 60.0f);
        Platform::SceneNode* node = engine_.MainScene().Find("UICanvas/MenuPanel/UpgradePage");
        UpgradePanel* page = node ? node->GetComponent<UpgradePanel>() : nullptr;
        return page && page->IsShown() ? page : nullptr;
    }
    static bool InMenu() {
        auto* game = Game::GameManager::Instance();
        return game && game->CurrentGameState() == Game::GameState::Menu;
    }
    static void Tap(Platform::SceneNode& node) {
        Platform::UiSystem::Get().UpdateLayout();
        const Platform::Vec2 at = node.GetComponent<Platform::UiRect>()->WorldBounds().Center();
        Platform::UiSystem::Get().PointerDown(0, at);
        Platform::UiSystem::Get().PointerUp(0, at);
    }
    // Presses the spin button with a finger and plays until its result is on the card; with
    // `close`, taps the card away again once it lets itself be closed.
    bool SpinOnce(UpgradePanel& page, bool close) {
        const int before = results_;
        Tap(page.upgradeButton->Node());
        for (int frame = 0; frame < 6 * 60 && results_ == before; ++frame) engine_.Step(1.0f / 60.0f);
        if (results_ == before) return false;
        if (!close) return true;
        engine_.StepFrames(40, 1.0f / 60.0f);
        Tap(page.upgradeResultPanel->Node());
        engine_.StepFrames(2, 1.0f / 60.0f);
        return !page.upgradeResultPanel->Node().ActiveSelf();
    }

    // A whole session in a child process: `spins` results, each reported through the pipe
    // as it shows, then the game closes or waits to be killed.
    [[noreturn]] void Session(const std::filesystem::path& folder, int spins, Ending ending, int reportFd) {
        Platform::Log::SetQuiet(true);
        UpgradePanel* page = OpenPage(folder);
        if (!page) _exit(2);
        page->upgradeResultPanel->OnItemUpgraded.Subscribe(&results_, [&](UpgradeType won) {
            ++results_;
            const int32_t kind = static_cast<int32_t>(won);
            if (write(reportFd, &kind, sizeof kind) != static_cast<ssize_t>(sizeof kind)) _exit(3);
        });
        for (int spin = 0; spin < spins; ++spin)
            if (!SpinOnce(*page, spin + 1 < spins)) _exit(4);
        if (ending == Ending::WaitForKill)
            for (;;) pause();
        engine_.MainScene().Clear();
        store_.reset();
        _exit(0);
    }

    // Runs a session and collects the kinds it won; kills it after its last result when asked.
    std::vector<UpgradeType> RunSession(const std::filesystem::path& folder, int spins, Ending ending) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Session(folder, spins, ending, fds[1]);
        }
        close(fds[1]);
        std::vector<UpgradeType> won;
        int32_t kind = 0;
        while (static_cast<int>(won.size()) < spins && read(fds[0], &kind, sizeof kind) == sizeof kind)
            won.push_back(static_cast<UpgradeType>(kind));
        if (ending == Ending::WaitForKill) kill(child, SIGKILL);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (ending == Ending::WaitForKill)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return won;
    }

    static std::map<UpgradeType, int> Counted(const std::vector<UpgradeType>& won) {
        std::map<UpgradeType, int> counts;
        for (UpgradeType t : won) ++counts[t];
        return counts;
    }
    static void ExpectLevels(const UpgradeSaveData& levels, const std::map<UpgradeType, int>& counts) {
        ASSERT_EQ(levels.upgradeSaveDataItems.size(), 10u);
        for (int32_t kind = 0; kind < 10; ++kind) {
            const auto it = counts.find(static_cast<UpgradeType>(kind));
            EXPECT_EQ(levels.upgradeSaveDataItems[static_cast<size_t>(kind)],
                      it == counts.end() ? 0 : it->second)
                << "kind " << kind;
        }
    }

    DataFolder folder_;
    std::unique_ptr<Platform::ScopedStore> store_;
    int results_ = 0;
};

TEST_F(UpgradeLevelsKeptTest, LevelsWonInOneSessionAreThereAfterARestart) {
    const std::vector<UpgradeType> first = RunSession(folder_.Path(), 3, Ending::Close);
    ASSERT_EQ(first.size(), 3u);
    const std::vector<UpgradeType> second = RunSession(folder_.Path(), 1, Ending::Close);
    ASSERT_EQ(second.size(), 1u);

    UpgradePanel* page = OpenPage(folder_.Path());
    ASSERT_NE(page, nullptr);
    auto* levels = page->Node().Find("UpgradeSaveData")->GetComponent<UpgradeSaveData>();
    ASSERT_NE(levels, nullptr);
    std::vector<UpgradeType> all = first;
    all.insert(all.end(), second.begin(), second.end());
    ExpectLevels(*levels, Counted(all));
}

TEST_F(UpgradeLevelsKeptTest, ALevelWonRightBeforeTheGameIsKilledIsKept) {
    const std::vector<UpgradeType> won = RunSession(folder_.Path(), 2, Ending::WaitForKill);
    ASSERT_EQ(won.size(), 2u);

    UpgradePanel* page = OpenPage(folder_.Path());
    ASSERT_NE(page, nullptr);
    auto* levels = page->Node().Find("UpgradeSaveData")->GetComponent<UpgradeSaveData>();
    ASSERT_NE(levels, nullptr);
    ExpectLevels(*levels, Counted(won));
}

}  // namespace
