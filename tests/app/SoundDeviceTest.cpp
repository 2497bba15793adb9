// The program on a machine where sound cannot play: it says so in one line of its own and
// plays on, and the sound drivers' own complaints stay out of the terminal.
#include "app/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the programs this test starts, and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SoundDeviceTest, WithoutASoundDeviceOneLineSaysTheGameRunsWithoutSound) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display for a window";
    const fs::path folder = fs::temp_directory_path() / ("sr-sound-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // A driver that does not exist, and the plain sound system of a machine that may have
    // no card at all (which, if it does have one, simply plays).
    // The sanitizer build's leak checker lists the suppressions it used at exit; that is not
    // the game's output.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const ScopedEnv quietLeakCheck("LSAN_OPTIONS",
                                   (std::string(lsan ? lsan : "") + ":print_suppressions=0").c_str());
    // Its tracer also crashes now and then as a windowed game exits (reading the GL driver's
    // thread storage), which would fail this test on a tool's fault. What the game says is
    // checked here; its leaks are checked by the tests that run it in process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const ScopedEnv noLeakCheck("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str());
    for (const char* driver : {"nosuch", "alsa"}) {
        SCOPED_TRACE(driver);
        const ScopedEnv env("SDL_AUDIODRIVER", driver);
        const auto run =
            TestSupport::RunProgram({"--frames", "20", "--data-dir", (folder / driver).string()}, folder);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        int soundLines = 0, otherLines = 0;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("without sound") != std::string::npos)
                ++soundLines;
            else if (!line.empty())
                ++otherLines;
        }
        EXPECT_EQ(otherLines, 0) << run.err;
        if (std::string(driver) == "nosuch") {
            EXPECT_EQ(soundLines, 1) << run.err;
        } else {
            EXPECT_LE(soundLines, 1) << run.err;
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
