// The screens a player meets only when something goes wrong are reached from the command
// line too: no connection with --offline, in a real window, with a picture taken there.
#include "app/ProgramRun.h"
#include "platform/render/Image.h"
#include "support/ImageChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(CommandLineStatesTest, NoConnectionIsReachedOfflineAndPictured) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display for a window";

    const fs::path scratch = fs::temp_directory_path() / ("sr-states-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // Where the drawing tests keep their pictures.
    const char* build = std::getenv("SR_BUILD_DIR");
    const fs::path shots = fs::path(build && *build ? build : ".") / "screenshots";
    fs::create_directories(shots);
    const fs::path picture = shots / "cli_no_connection.png";
    fs::remove(picture);

    // The player taps the menu's start area; offline, the game refuses the run.
    const auto run = TestSupport::RunProgram(
        {"--autoplay", "--offline", "--fresh", "--data-dir", (scratch / "data").string(), "--screenshot",
         picture.string(), "--at", "NoConnection"},
        scratch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto image = Platform::Image::Decode(TestSupport::ReadText(picture));
    ASSERT_TRUE(image.has_value()) << "no picture at " << picture;
    EXPECT_GT(TestSupport::ColourCount(*image), 24u) << "the picture looks blank: " << picture;
    fs::remove_all(scratch);
}

}  // namespace
