// The command line: every option checked on its own and against the mode, the files and
// folders it names, and the program's exit code for each kind of failure.
#include "app/Options.h"
#include "app/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One command line and what parsing it must report. An empty text means that nothing of that kind
// may be reported, so a row expecting a note also demands that there are no errors.
struct ParseCase {
    std::vector<std::string> args;
    std::string error;  // a part of the one error expected; empty for none
    std::string note;   // a part of the one note expected; empty for none
};

TEST(OptionsTest, EveryOptionIsCheckedAndWhatDoesNothingIsNamed) {
    // Rows differ in what follows an option. "--data-dir --fresh" reports a missing folder, as the
    // next option is not taken for a value, while "-5" after --frames is taken and then refused by
    // range. An option that is valid but has no effect in the chosen mode gives a note and no
    // error; with --help even that note is left out.
    const std::vector<ParseCase> cases = {
        {{"--headless", "--autoplay", "--levels", "3", "--seed", "9", "--autoplay-skill", "0.25"}, "", ""},
        {{"--screenshot", "out.png", "--at", "FinishFail", "--width", "270", "--height", "480"}, "", ""},
        {{"--frames", "30", "--screenshot", "out.png"}, "", ""},
        {{"--bogus"}, "unknown option '--bogus'", ""},
        {{"--at", "Bogus", "--screenshot", "out.png"}, "'Bogus' is not a state", ""},
        {{"--at", "None", "--screenshot", "out.png"}, "'None' is not a state", ""},
        {{"--at", "Menu"}, "--at needs --screenshot", ""},
        {{"--autoplay", "--levels"}, "--levels needs a number", ""},
        {{"--levels", "0", "--autoplay"}, "'0' is not a number from 1", ""},
        {{"--levels", "3x", "--autoplay"}, "'3x' is not a number", ""},
        {{"--frames", "-5"}, "'-5' is not a number from 1", ""},
        {{"--frames", "99999999999"}, "is not a number", ""},
        {{"--width", "10"}, "'10' is not a number from 64 to 8192", ""},
        {{"--seed", "-1"}, "'-1' is not a number", ""},
        {{"--seed", ""}, "--seed needs a number", ""},
        {{"--autoplay", "--autoplay-skill", "1.5"}, "'1.5' is not a number from 0 to 1", ""},
        {{"--autoplay", "--autoplay-skill", "nan"}, "'nan' is not a number from 0 to 1", ""},
        {{"--autoplay", "--autoplay-skill", "-0.1"}, "is not a number from 0 to 1", ""},
        {{"--data-dir", "--fresh"}, "--data-dir needs a folder", ""},
        {{"--screenshot"}, "--screenshot needs a file", ""},
        {{"--bench-frames", "0"}, "is not a number from 1", ""},
        {{"--levels", "4"}, "", "--levels is ignored without --autoplay"},
        {{"--autoplay-skill", "0.5"}, "", "--autoplay-skill is ignored without --autoplay"},
        {{"--headless", "--width", "720"}, "", "--width is ignored with --headless"},
        {{"--headless", "--screenshot", "out.png"}, "", "--screenshot is ignored with --headless"},
        {{"--headless", "--autoplay", "--frames", "9"}, "", "--frames is ignored with --headless --autoplay"},
        {{"--bench-frames", "9", "--screenshot", "out.png"},
         "",
         "--screenshot is ignored with --bench-frames"},
        {{"--help", "--levels", "4"}, "", ""},
    };
    for (const auto& c : cases) {
        // The whole command line goes into the trace, so a failure names the row it came from.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const App::ParseResult r = App::ParseOptions(c.args);
        if (c.error.empty()) {
            // The message after << is evaluated only when the expectation fails, so front() is
            // never called on an empty list.
            EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        } else {
            // Exactly one: a single mistake must not set off further complaints. It is an ASSERT
            // because the next line reads element 0, and a failure here ends the test with the
            // later rows unchecked.
            ASSERT_EQ(r.errors.size(), 1u);
            EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        }
        if (c.note.empty()) {
            EXPECT_TRUE(r.notes.empty()) << r.notes.front();
        } else {
            ASSERT_EQ(r.notes.size(), 1u);
            EXPECT_NE(r.notes[0].find(c.note), std::string::npos) << r.notes[0];
        }
    }
}

// The seed is the largest 64-bit unsigned value, which would be lost if it passed through a signed
// or a floating-point type on the way.
TEST(OptionsTest, ValuesAreKeptAsGiven) {
    const App::ParseResult r = App::ParseOptions({"--autoplay", "--autoplay-skill", "0.25", "--seed",
                                                  "18446744073709551615", "--frames", "12", "--levels", "7"});
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_FLOAT_EQ(r.options.autoplaySkill, 0.25f);
    EXPECT_EQ(r.options.seed, UINT64_MAX);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.levels, 7);
    // Without --frames the value is absent, not 0, so the program can tell "not given" from a
    // number.
    EXPECT_FALSE(App::ParseOptions({}).options.frames.has_value());
}

// Gives each test a fresh folder holding one ordinary file, a-file, which the tests name where a
// folder is needed.
class OptionsPathsTest : public ::testing::Test {
protected:
    OptionsPathsTest() {
        // A folder left by an earlier process with the same id would otherwise bring its files
        // into this test. folder_ is already set here, as members are initialised before the
        // constructor body runs.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test looks at it.
        std::ofstream(folder_ / "a-file") << "x";
    }
    ~OptionsPathsTest() override { fs::remove_all(folder_); }
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path folder_ = fs::temp_directory_path() / ("sr-options-" + std::to_string(::getpid()));
};

// Checking goes in two steps: ParseOptions must accept every row here, because it judges the words
// alone, and CheckPaths then looks at the disk.
TEST_F(OptionsPathsTest, NamedFilesAndFoldersMustBeUsable) {
    struct Case {
        std::string option, value, error;
        bool headless = false;
    };
    // The same missing folder is an error with a window and none with --headless, where no picture
    // is written. A data folder may be missing, as it gets made, but "a-file/below" cannot be,
    // since its parent is a file.
    const std::vector<Case> cases = {
        {"--screenshot", (folder_ / "shot.png").string(), ""},
        {"--screenshot", (folder_ / "missing" / "shot.png").string(), "does not exist"},
        {"--screenshot", folder_.string(), "is a folder"},
        {"--screenshot", (folder_ / "missing" / "shot.png").string(), "", true},  // not written headless
        {"--data-dir", (folder_ / "new" / "data").string(), ""},
        {"--data-dir", (folder_ / "a-file").string(), "is a file"},
        {"--data-dir", (folder_ / "a-file" / "below").string(), "cannot make the folder"},
        {"--assets", (folder_ / "missing").string(), "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option + " " + c.value);
        std::vector<std::string> args{c.option, c.value};
        if (c.headless) args.push_back("--headless");
        const App::ParseResult parsed = App::ParseOptions(args);
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
        const auto errors = App::CheckPaths(parsed.options);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
    // Nothing in this test makes new/data itself, so its presence shows that checking the path
    // created it, parents included. The next line checks that no trial file stays behind in the
    // player's data.
    EXPECT_TRUE(fs::is_directory(folder_ / "new" / "data"));
    EXPECT_FALSE(fs::exists(folder_ / "new" / "data" / ".write-test"));
}

// The program itself: no failure ends with exit code 0, and every failure says why.
TEST_F(OptionsPathsTest, TheProgramNeverReportsAFailureAsSuccess) {
    if (TestSupport::ProgramPath().empty()) GTEST_SKIP() << "shoe-runner is not built";
    const std::string data = (folder_ / "data").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;  // a part of standard error
    };
    // Exit code 2 goes with a command line or path that is refused, 1 with a scene that cannot be
    // loaded, and 0 with a run that worked, even if it printed a note.
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "5", "--data-dir", data}, 0, ""},
        {{"--headless", "--frames", "5", "--levels", "2", "--data-dir", data},
         0,
         "note: --levels is ignored"},
        {{"--at", "Bogus", "--screenshot", "x.png"}, 2, "'Bogus' is not a state"},
        {{"--frames", "abc"}, 2, "'abc' is not a number"},
        {{"--no-such-option"}, 2, "unknown option"},
        {{"--screenshot", (folder_ / "missing" / "x.png").string(), "--frames", "3"}, 2, "does not exist"},
        {{"--headless", "--data-dir", (folder_ / "a-file").string()}, 2, "is a file"},
        {{"--headless", "--scene", "scenes/no-such-scene", "--data-dir", data}, 1, ""},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // The output files in folder_ are overwritten by each run, so a row sees its own output
        // alone. A program ended by a signal gives -1, which matches no row.
        const auto run = TestSupport::RunProgram(c.args, folder_);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (!c.err.empty()) {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
        // Covers the row with no expected text too: the missing scene must still be explained on
        // standard error.
        if (c.exitCode != 0) {
            EXPECT_FALSE(run.err.empty());
        }
    }
}

}  // namespace
