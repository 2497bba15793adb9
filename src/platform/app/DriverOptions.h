#pragma once
// What the drivers take from the command line. The game's own options (--autoplay, --seed,
// --at's states...) are the app's business; Parse takes out only the ones here and leaves
// the rest in place.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct DriverOptions {
    int width = 540;        // --width: window width in pixels; portrait 540 by default
    int height = 960;       // --height: window height in pixels; 960 by default
    bool headless = false;  // --headless: no window, no sound, fixed 1/60 s steps
    bool hidden = false;    // a window that is never shown (tests)
    bool vsync = true;      // wait for the display between frames; on by default
    float fixedDelta = 0;   // >0: every frame lasts this long (repeatable runs); real time by default
    int maxFrames = 0;      // --frames: stop after this many frames; 0 runs until quit
    double maxSeconds = 0;  // >0: a run still going after this much wall-clock time fails
    // Losing focus stops game time, as a player expects; a scripted run that must end by
    // itself turns this off so another window cannot hold it up.
    bool pauseWhenUnfocused = true;
    std::string screenshotPath;       // --screenshot FILE: the PNG to write
    std::string screenshotAt;         // --at STATE: the game requests the picture once it is there
    bool quitAfterScreenshot = true;  // a requested screenshot ends the run; on by default
    int benchFrames = 0;              // --bench-frames N: time N frames against a reference, and exit
    // With benchFrames: the timed frames start once this says so (the game: a run is under
    // way); unset, they start at once.
    std::function<bool()> benchStartsWhen;

    // Removes the options it knows from `args`; false with `error` for a malformed value.
    static bool Parse(std::vector<std::string>& args, DriverOptions& options, std::string* error);
};

}  // namespace Platform
