// The built-in player's skill: the same seed and skill play the same session, its best is
// the player it always was, and a weak one loses runs and sees the fail screen.
#include "app/AutoPlayer.h"
#include "app/ProgramRun.h"
#include "game/GameManager.h"
#include "platform/core/FileSystem.h"
#include "platform/core/SceneLoader.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AutoplaySkillProgramTest : public ::testing::Test {
protected:
    AutoplaySkillProgramTest() {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~AutoplaySkillProgramTest() override { fs::remove_all(folder_); }

    // Autoplayed levels (ten unless told) from a fresh store, headless; the run lines it printed.
    std::vector<std::string> Play(std::vector<std::string> extra, int levels = 10) {
        std::vector<std::string> args{"--headless",
                                      "--autoplay",
                                      "--levels",
                                      std::to_string(levels),
                                      "--fresh",
                                      "--data-dir",
                                      (folder_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = TestSupport::RunProgram(args, folder_);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static int Won(const std::vector<std::string>& lines) {
        int won = 0;
        for (const auto& l : lines) won += l.find(" success ") != std::string::npos ? 1 : 0;
        return won;
    }

    const fs::path folder_ = fs::temp_directory_path() / ("sr-skill-" + std::to_string(::getpid()));
};

TEST_F(AutoplaySkillProgramTest, TheSameSeedAndSkillPlayTheSameRuns) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const auto first = Play({"--seed", "5", "--autoplay-skill", "0.3"});
    EXPECT_EQ(Play({"--seed", "5", "--autoplay-skill", "0.3"}), first);
    // Another seed makes other mistakes.
    EXPECT_NE(Play({"--seed", "6", "--autoplay-skill", "0.3"}), first);
}

TEST_F(AutoplaySkillProgramTest, FullSkillIsThePlayerWithoutASkillAndWinsEveryLevel) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const auto best = Play({"--autoplay-skill", "1"});
    ASSERT_EQ(best.size(), 11u);
    EXPECT_EQ(best, Play({}));
    EXPECT_EQ(Won(best), 10);
    EXPECT_EQ(best.back(), "summary: 10 runs, 10 won, 0 lost");
}

TEST_F(AutoplaySkillProgramTest, ALowSkillLosesSomeRunsRetriesAndPassesTheLevel) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const auto lines = Play({"--seed", "3", "--autoplay-skill", "0.1"});
    ASSERT_EQ(lines.size(), 11u);
    int expectedLevel = 1;
    int lossesInARow = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        int run = 0, level = 0, id = 0, percent = 0, money = 0;
        float seconds = 0;
        char outcome[16] = {};
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "run %d: level %d (id %d) %15s %d%% money %d time %fs", &run,
                              &level, &id, outcome, &percent, &money, &seconds),
                  7)
            << lines[i];
        const std::string result = outcome;
        ASSERT_TRUE(result == "success" || result == "fail") << lines[i];
        EXPECT_EQ(run, static_cast<int>(i) + 1);
        // A lost level is played again until it is passed; a won one moves on.
        EXPECT_EQ(level, expectedLevel) << lines[i];
        lossesInARow = result == "success" ? 0 : lossesInARow + 1;
        if (lossesInARow == 0 || lossesInARow == App::AutoPlayer::kLossesBeforePassing) {
            ++expectedLevel;
            lossesInARow = 0;
        }
    }
    EXPECT_GT(Won(lines), 0);
    EXPECT_LT(Won(lines), 10);
}

TEST_F(AutoplaySkillProgramTest, OverTheThirtyLevelsTheBestPlayerWinsEveryOneAndTheWeakestLosesSome) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    // Every asset problem would fail the run, so each level also loads cleanly.
    const auto best = Play({"--validate"}, 30);
    ASSERT_EQ(best.size(), 31u);
    EXPECT_EQ(Won(best), 30);
    EXPECT_EQ(best.back(), "summary: 30 runs, 30 won, 0 lost");
    // A level number per run, each of the thirty once and in order.
    for (size_t i = 0; i + 1 < best.size(); ++i)
        EXPECT_EQ(best[i].rfind("run " + std::to_string(i + 1) + ": level " + std::to_string(i + 1) + " ", 0),
                  0u)
            << best[i];

    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(seed);
        const auto weakest = Play({"--seed", seed, "--autoplay-skill", "0"}, 30);
        ASSERT_EQ(weakest.size(), 31u);
        EXPECT_LT(Won(weakest), 30);
        EXPECT_EQ(Play({"--seed", seed, "--autoplay-skill", "0"}, 30), weakest);
    }
}

// In process: a weak player reaches the fail screen of the real game scene.
class AutoplaySkillTest : public TestSupport::GameFixture {};

TEST_F(AutoplaySkillTest, AWeakPlayerReachesTheFailScreen) {
    Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
    if (!Platform::FileSystem::Exists(Platform::AssetCache::FullPath("scenes/game.json")))
        GTEST_SKIP() << "no game scene";
    App::AutoPlayer player(engine_);
    player.SetSkill(0.1f, 4);
    ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    const auto lost = [&] { return !player.Results().empty() && !player.Results().back().success; };
    for (int frame = 0; frame < 5 * 90 * 60 && !lost(); ++frame) {
        player.BeforeFrame();
        engine_.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(lost());
    EXPECT_EQ(Game::GameManager::Instance()->CurrentGameState(), Game::GameState::FinishFail);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), player.Results().back().level);  // not raised by a loss
}

}  // namespace
