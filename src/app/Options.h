#pragma once
// The command line of shoe-runner.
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
    int levels = 0;  // with autoplay: stop after this many runs (0: headless plays 8)
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string scene = "scenes/game";
    std::string assetsDir;
    int frames = 600;  // headless: how many 1/60 s frames to play
    int width = 540;
    int height = 960;
    std::string screenshot;
    std::string screenshotAt;
    int benchFrames = 0;
};

struct ParseResult {
    Options options;
    std::vector<std::string> errors;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace App
