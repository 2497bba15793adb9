#include "app/Options.h"

#include <charconv>

namespace App {
namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.errors.push_back(a + " needs " + what);
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](auto& out, auto min) {
            if (const std::string* v = value("a number")) {
                if (!ParseNumber(*v, out) || out < min)
                    r.errors.push_back(a + ": '" + *v + "' is not a valid number");
            }
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--fresh")
            o.fresh = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--validate")
            o.validate = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--levels")
            number(o.levels, 1);
        else if (a == "--seed") {
            uint64_t s = 0;
            number(s, 0ull);
            o.seed = s;
        } else if (a == "--data-dir") {
            if (auto* v = value("a folder")) o.dataDir = *v;
        } else if (a == "--assets") {
            if (auto* v = value("a folder")) o.assetsDir = *v;
        } else if (a == "--scene") {
            if (auto* v = value("a scene path")) o.scene = *v;
        } else if (a == "--frames")
            number(o.frames, 0);
        else if (a == "--width")
            number(o.width, 64);
        else if (a == "--height")
            number(o.height, 64);
        else if (a == "--screenshot") {
            if (auto* v = value("a file")) o.screenshot = *v;
        } else if (a == "--at") {
            if (auto* v = value("a state")) o.screenshotAt = *v;
        } else if (a == "--bench-frames")
            number(o.benchFrames, 1);
        else
            r.errors.push_back("unknown option '" + a + "' (see --help)");
    }
    return r;
}

std::string HelpText() {
    return "Shoe Runner: steer the shoe, match the target.\n"
           "\n"
           "usage: shoe-runner [options]\n"
           "  (no options)          play in a window\n"
           "  --headless            no window, no sound, fixed 1/60 s steps\n"
           "  --frames N            headless, or with --screenshot and no --at: frames to play (600)\n"
           "  --scene PATH          the scene to load (default scenes/game)\n"
           "  --assets DIR          the assets folder (default: next to the program)\n"
           "  --autoplay            the built-in player plays (aims for the target shoe)\n"
           "  --levels N            with --autoplay: stop after N runs, a line per run\n"
           "  --seed N              seed the game's random numbers\n"
           "  --data-dir DIR        where the player's progress is kept\n"
           "  --fresh               start from an empty store (the old one is kept aside)\n"
           "  --offline             behave as if there were no internet connection\n"
           "  --width W --height H  window size in pixels (default 540x960)\n"
           "  --screenshot FILE     write a PNG of the window at exit (or once --at STATE is reached)\n"
           "  --at STATE            with --screenshot: Loading, Menu, Gameplay, FinishSuccess, ...\n"
           "  --bench-frames N      time N frames of the game and N bare frames, print p50/p99\n"
           "  --validate            make every asset problem an error (non-zero exit)\n"
           "  --help                this text\n";
}

}  // namespace App
