// The program played from the pack the build makes, as a package runs it: the same runs
// as from the assets folder, and a pack that is cut short or damaged ends the program
// with a line that names it, never with a crash.
#include "app/ProgramRun.h"
#include "platform/core/AssetPack.h"
#include "platform/core/FileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder for the program's data and for the edited packs, and removes it
// afterwards.
class AssetPackProgramTest : public ::testing::Test {
protected:
    AssetPackProgramTest() {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~AssetPackProgramTest() override { fs::remove_all(folder_); }

    // Seed, skill and data folder are the same for each call, so two runs with equal level counts
    // differ only in where their assets come from.
    TestSupport::ProgramRun Play(const std::string& assets, const std::string& levels = "10") {
        return TestSupport::RunProgram(
            {"--headless", "--autoplay", "--levels", levels, "--fresh", "--seed", "5", "--autoplay-skill",
             "0.3", "--data-dir", (folder_ / "data").string(), "--assets", assets},
            folder_);
    }

    // The process id keeps test processes that run side by side out of each other's folders.
    const fs::path folder_ = fs::temp_directory_path() / ("sr-pack-run-" + std::to_string(::getpid()));
};

TEST_F(AssetPackProgramTest, TenLevelsFromThePackPlayAsFromTheFolder) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const auto fromFolder = Play(SR_SOURCE_ASSETS);
    const auto fromPack = Play(SR_ASSET_PACK);
    EXPECT_EQ(fromFolder.exitCode, 0) << fromFolder.err;
    EXPECT_EQ(fromPack.exitCode, 0) << fromPack.err;
    // Makes sure that ten runs were really played; two outputs that were equally empty would pass
    // the comparison below.
    EXPECT_NE(fromFolder.out.find("summary: 10 runs"), std::string::npos) << fromFolder.out;
    EXPECT_EQ(fromPack.out, fromFolder.out);
}

TEST_F(AssetPackProgramTest, ADamagedPackEndsTheProgramWithAClearLine) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const std::string shipped = Platform::FileSystem::ReadFile(SR_ASSET_PACK).value_or("");
    auto pack = Platform::AssetPack::Open(SR_ASSET_PACK);
    ASSERT_NE(pack, nullptr);
    Platform::AssetPack::Entry scene;
    // The index gives the scene's offset, which the second case needs to flip one bit 100 bytes
    // past the scene's start.
    for (const auto& e : pack->Entries())
        if (e.path == "scenes/game.json") scene = e;
    ASSERT_GT(scene.size, 0u);

    const struct {
        const char* what;
        std::function<void(std::string&)> edit;
        std::string reported;
    } cases[] = {
        {"cut in half", [](std::string& b) { b.resize(b.size() / 2); }, "is cut short or damaged: entry '"},
        {"the game scene damaged", [&](std::string& b) { b[static_cast<size_t>(scene.offset + 100)] ^= 4; },
         "assets/scenes/game.json: is damaged in the asset pack"},
        {"the game scene missing",
         [&](std::string& b) {
             // Renamed in the index, which then needs its checksum again.
             const size_t at = b.find("scenes/game.json");
             // Seven characters, "scenes/", come before the g, so the entry becomes
             // scenes/Game.json. The name keeps its length and nothing else in the pack shifts.
             b[at + 7] = 'G';
             size_t indexBytes = 0;
             // The index length is stored in four bytes from 12 on, lowest first: 2C 01 00 00
             // reads as 44 + 256 = 300.
             for (size_t i = 0; i < 4; ++i)
                 indexBytes |= size_t{static_cast<unsigned char>(b[12 + i])} << (8 * i);
             const uint32_t crc =
                 Platform::AssetPack::Crc32(b.data() + Platform::AssetPack::kHeaderBytes, indexBytes);
             // The new checksum goes into bytes 16 to 19, lowest byte first, so that this case
             // tests a missing scene and not a damaged index.
             for (int i = 0; i < 4; ++i) b[16 + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
         },
         "scene 'scenes/game' not found under"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so the damage of one does not carry over into the next.
        std::string bytes = shipped;
        c.edit(bytes);
        const fs::path file = folder_ / "assets.pak";
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the program opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const auto run = Play(file.string(), "1");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.reported), std::string::npos) << run.err;
        // The program has to stop before it reports a first run, not merely fail at some later
        // point.
        EXPECT_EQ(run.out.find("run 1:"), std::string::npos) << run.out;
    }
}

}  // namespace
