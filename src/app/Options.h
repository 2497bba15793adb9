#pragma once
// The command line of shoe-runner. ParseOptions checks every option on its own (a missing,
// malformed or out-of-range value, an unknown option) and against the mode the others
// choose: what would stop the run is an error, what would do nothing is a note, one line
// each. CheckPaths looks at the files and folders named, before anything is opened.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool help = false;
    bool fresh = false;
    bool offline = false;
    bool validate = false;
    bool autoplay = false;
    int levels = 0;              // with autoplay: stop after this many runs (0: headless plays 8)
    float autoplaySkill = 1.0f;  // with autoplay: 1 plays its best, 0 reacts late and aims badly
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string scene = "scenes/game";
    std::string assetsDir;
    std::optional<int> frames;  // how many frames to play; headless plays 600 when not given
    int width = 540;
    int height = 960;
    std::string screenshot;
    std::string screenshotAt;
    int benchFrames = 0;

    static constexpr int kHeadlessFrames = 600;
};

struct ParseResult {
    Options options;
    std::vector<std::string> errors;  // the program must not run
    std::vector<std::string> notes;   // options that do nothing in the chosen mode
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// Problems with the files and folders the options name: a screenshot whose folder is not
// there, a data folder that cannot be made or written, an assets folder that is missing.
std::vector<std::string> CheckPaths(const Options& options);
std::string HelpText();

}  // namespace App
