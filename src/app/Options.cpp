/*
 * Turns the argument list into an Options struct with lists of errors and notes, and holds the
 * help text. ParseOptions walks the arguments once, collecting errors instead of stopping at the
 * first, and records which options were typed. CheckCombinations then reads that record together
 * with the parsed values. CheckPaths is a separate, later step that touches the disk; main reaches
 * it only when parsing gave no errors and help was not asked for. The states accepted by --at, its
 * error message and the help text all draw on one enum table.
 */
#include "app/Options.h"

#include "platform/store/StoreFile.h"

#include "game/GameState.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace App {
namespace {

// Accepts the text only when from_chars uses all of it: "12" passes, "12x" leaves ptr at the x and
// fails. Leading spaces and a plus sign are refused, and so is a minus for an unsigned type. A
// number too large for T sets ec.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The states a screenshot can wait for: every state the game passes through.
bool IsGameState(const std::string& name) {
    // The match is exact, case included, because the frame hook compares these same names with the
    // stored string. A misspelt state would never come up, and its picture would never be taken.
    const auto& names = Platform::EnumTraits<Game::GameState>::Names();
    for (size_t i = 1; i < names.size(); ++i)  // None is never reached once the game runs
        if (names[i] == name) return true;
    return false;
}

std::string GameStateList() {
    const auto& names = Platform::EnumTraits<Game::GameState>::Names();
    std::string list;
    for (size_t i = 1; i < names.size(); ++i) list += (i > 1 ? ", " : "") + names[i];
    return list;
}

// Notes and errors that come from options taken together.
void CheckCombinations(const std::vector<std::string>& given, ParseResult& r) {
    const Options& o = r.options;
    // Searches what was typed, not the option values: width is 540 both by default and after
    // "--width 540", and only the second deserves a note.
    const auto has = [&](const char* name) {
        for (const auto& g : given)
            if (g == name) return true;
        return false;
    };
    const auto ignored = [&](const char* name, const std::string& why) {
        if (has(name)) r.notes.push_back(std::string(name) + " is ignored " + why);
    };
    if (o.help) return;  // nothing runs
    if (!o.screenshotAt.empty() && o.screenshot.empty())
        r.errors.push_back("--at needs --screenshot FILE: the state is only waited for to take the picture");
    if (!o.autoplay) {
        ignored("--levels", "without --autoplay");
        ignored("--autoplay-skill", "without --autoplay");
    }
    if (o.headless) {
        const std::string why = "with --headless: nothing is drawn";
        ignored("--width", why);
        ignored("--height", why);
        ignored("--screenshot", why);
        ignored("--at", why);
        // The headless autoplay loop ends on finished runs or on a frame limit worked out from
        // them, and does not read --frames.
        if (o.autoplay && o.benchFrames == 0)
            ignored("--frames", "with --headless --autoplay: it plays runs");
    } else if (o.benchFrames > 0) {
        const std::string why = "with --bench-frames: the timed frames end the program";
        ignored("--screenshot", why);
        ignored("--at", why);
        ignored("--frames", why);
        ignored("--levels", why);
    }
    // The benchmark branch above is reached only with a window, so the headless benchmark gets its
    // --levels note here.
    if (o.headless && o.benchFrames > 0)
        ignored("--levels", "with --bench-frames: the timed frames end the program");
}

}  // namespace

// NOLINTNEXTLINE(readability-function-size): one flat branch per option, read best as a table
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The lambdas below advance i past a value they take, so accepted values do not land in
        // this list.
        given.push_back(a);
        // A value that looks like an option is the next option, not this one's value.
        auto value = [&](const char* what) -> const std::string* {
            // The refused argument is not consumed: after "--levels --headless" the loop still
            // handles --headless. A single dash is let through, so "--levels -5" is reported by
            // the range test instead.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                r.errors.push_back(a + " needs " + what);
                return nullptr;
            }
            // Advancing i consumes the value, while a stays bound to the option's own text, so the
            // messages still name the option.
            if (args[++i].empty()) {
                r.errors.push_back(a + " needs " + what + ", not an empty value");
                return nullptr;
            }
            return &args[i];
        };
        auto number = [&](auto& out, auto min, auto max) {
            const std::string* v = value("a number");
            if (!v) return;
            // Parsing into a copy leaves the option as it was when the value is refused: "--width
            // 10" is below 64, adds an error and width stays 540. The copy also takes the type of
            // out, which lets a seed use all 64 bits.
            auto parsed = out;
            if (!ParseNumber(*v, parsed) || parsed < min || parsed > max)
                r.errors.push_back(a + ": '" + *v + "' is not a number from " + std::to_string(min) + " to " +
                                   std::to_string(max));
            else
                out = parsed;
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
            number(o.levels, 1, 1000000);
        else if (a == "--autoplay-skill") {
            if (const std::string* v = value("a number from 0 to 1")) {
                float skill = 0;
                // The range is tested in negated form so that NaN, which from_chars can parse, is
                // refused too.
                if (!ParseNumber(*v, skill) || !(skill >= 0.0f && skill <= 1.0f))
                    r.errors.push_back(a + ": '" + *v + "' is not a number from 0 to 1");
                else
                    o.autoplaySkill = skill;
            }
        } else if (a == "--seed") {
            // A typed 0 is a real seed, told apart from no seed by the optional. A refused value
            // also stores 0, but its error already keeps the game from starting.
            uint64_t s = 0;
            number(s, uint64_t{0}, UINT64_MAX);
            o.seed = s;
        } else if (a == "--data-dir") {
            if (auto* v = value("a folder")) o.dataDir = *v;
        } else if (a == "--assets") {
            if (auto* v = value("a folder or an asset pack")) o.assetsDir = *v;
        } else if (a == "--scene") {
            if (auto* v = value("a scene path")) o.scene = *v;
        } else if (a == "--frames") {
            // Starts below the allowed minimum, so 0 after the call means the text was refused and
            // the optional stays empty.
            int frames = 0;
            number(frames, 1, 100000000);
            if (frames > 0) o.frames = frames;
        } else if (a == "--width")
            number(o.width, 64, 8192);
        else if (a == "--height")
            number(o.height, 64, 8192);
        else if (a == "--screenshot") {
            if (auto* v = value("a file")) o.screenshot = *v;
        } else if (a == "--at") {
            if (auto* v = value("a state")) {
                if (IsGameState(*v))
                    o.screenshotAt = *v;
                else
                    r.errors.push_back("--at: '" + *v + "' is not a state of the game (" + GameStateList() +
                                       ")");
            }
        } else if (a == "--bench-frames")
            number(o.benchFrames, 1, 1000000);
        else
            r.errors.push_back("unknown option '" + a + "' (see --help)");
    }
    // Must wait for the whole list, because --levels may be typed before the --autoplay it depends
    // on.
    CheckCombinations(given, r);
    return r;
}

// The filesystem queries are given ec, so a failure they meet comes back as a result or in ec
// instead of as an exception.
std::vector<std::string> CheckPaths(const Options& o) {
    namespace fs = std::filesystem;
    std::vector<std::string> errors;
    std::error_code ec;
    // Headless and benchmark runs ignore --screenshot, so a bad path must not stop them.
    if (!o.headless && o.benchFrames == 0 && !o.screenshot.empty()) {
        const fs::path file(o.screenshot);
        // A bare "shot.png" has no parent path, and an empty path is not a directory; the current
        // folder stands in for it.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, ec))
            errors.push_back("--screenshot: the folder '" + folder.string() + "' does not exist");
        else if (fs::is_directory(file, ec))
            errors.push_back("--screenshot: '" + o.screenshot + "' is a folder, not a file");
    }
    if (!o.dataDir.empty()) {
        const fs::path folder(o.dataDir);
        // A missing folder is created here, parents included. create_directories also returns
        // false for a folder that already exists, so ec decides, not the result.
        if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
            errors.push_back("--data-dir: '" + o.dataDir + "' is a file, not a folder");
        } else if (fs::create_directories(folder, ec); ec) {
            errors.push_back("--data-dir: cannot make the folder '" + o.dataDir + "': " + ec.message());
        } else {
            // Only a file actually written shows that the store can live there.
            const fs::path probe = folder / ".write-test";
            // The unnamed stream is destroyed at the end of this statement, which closes the file
            // before it is removed. A failed open makes the result false.
            const bool writable = static_cast<bool>(std::ofstream(probe) << "ok");
            fs::remove(probe, ec);
            // A folder that cannot be written but holds the player's store is still played
            // from: the store keeps this play's changes until it can write them.
            const bool storeReadable =
                std::ifstream(folder / Platform::StoreFile::kFileName).good() && !o.fresh;
            // With --fresh an existing store does not count, so the folder itself has to be
            // writable.
            if (!writable && !storeReadable)
                errors.push_back("--data-dir: the folder '" + o.dataDir + "' cannot be written");
        }
    }
    if (!o.assetsDir.empty() && !fs::is_directory(o.assetsDir, ec) && !fs::is_regular_file(o.assetsDir, ec))
        errors.push_back("--assets: the folder or asset pack '" + o.assetsDir + "' does not exist");
    return errors;
}

// The state list is built at run time, but the defaults and ranges are plain text: 600 frames,
// 540x960 and 64 to 8192 must be changed here along with Options and ParseOptions.
std::string HelpText() {
    return "Shoe Runner: steer the shoe, match the target.\n"
           "\n"
           "usage: shoe-runner [options]\n"
           "  (no options)          play in a window\n"
           "  --headless            no window, no sound, fixed 1/60 s steps\n"
           "  --frames N            stop after N frames (headless without --autoplay: 600)\n"
           "  --scene PATH          the scene to load (default scenes/game)\n"
           "  --assets PATH         the assets folder, or the asset pack the build makes\n"
           "                        (default: either, next to the program)\n"
           "  --autoplay            the built-in player plays (aims for the target shoe)\n"
           "  --levels N            with --autoplay: stop after N runs, a line per run\n"
           "  --autoplay-skill S    with --autoplay: 0 to 1 (default 1, its best); lower reacts\n"
           "                        later and aims worse, the same each time for a --seed\n"
           "  --seed N              seed the game's random numbers\n"
           "  --data-dir DIR        where the player's progress is kept\n"
           "  --fresh               start from an empty store (the old one is kept aside)\n"
           "  --offline             behave as if there were no internet connection\n"
           "  --width W --height H  window size in pixels, 64 to 8192 (default 540x960)\n"
           "  --screenshot FILE     write a PNG of the window at exit (or once --at STATE is reached)\n"
           "  --at STATE            with --screenshot: " +
           GameStateList() +
           "\n"
           "  --bench-frames N      time N frames of the game (with --autoplay: of its run) against a\n"
           "                        full-screen lit layer; print p50/p99, ratio, draws, overdraw\n"
           "  --validate            make every asset problem an error (non-zero exit)\n"
           "  --help                this text\n"
           "\n"
           "A window run that ends by itself (--frames, --screenshot, --autoplay --levels) keeps\n"
           "playing when the window loses focus, and gives up after a while of wall-clock time.\n"
           "Exit codes: 0 done, 1 the run failed, 2 bad options.\n";
}

}  // namespace App
