#pragma once
// Plays the game in a window with the real clock: SDL events in (fingers to the input
// system, typed text to the UI, the window's life to the app), a frame of the engine,
// the picture swapped to the screen. The sound device opens once the first frame is
// shown. Losing focus or going to the background stops the frames (so game time stands
// still), pauses the sound and commits the stores; the first frame after coming back is
// at most 1/60 s long.
#include "platform/app/AppWindow.h"
#include "platform/app/DriverOptions.h"
#include "platform/app/FrameTimes.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace Platform {

class Engine;
class GlRenderer;
class SdlTouchSource;

// With SR_STARTUP_REPORT set, writes "startup: <moment> <microseconds since the epoch>" to
// stderr, for scripts/startup.py; nothing otherwise.
void ReportStartup(const char* moment);

class DesktopDriver {
public:
    explicit DesktopDriver(Engine& engine);
    ~DesktopDriver();
    DesktopDriver(const DesktopDriver&) = delete;
    DesktopDriver& operator=(const DesktopDriver&) = delete;

    // Opens a window and plays until quit (or hands over to the headless driver when the
    // options say so); the exit code for main().
    static int Run(Engine& engine, const DriverOptions& options);

    // Window, renderer, input and sound; false (with `error`) when there is no GL display.
    bool Open(const DriverOptions& options, std::string* error);
    // The loop; opens first if needed. Returns the exit code: 1 when a screenshot asked for
    // was not written or the run outlived options.maxSeconds.
    int Run(const DriverOptions& options);
    void Close();

    // Handles every pending event; false once the window was closed.
    bool PumpEvents();
    void HandleEvent(const SDL_Event& event);
    // One frame of `delta` seconds: the engine steps and draws, a requested screenshot is
    // written, the picture is shown.
    void Frame(float delta);

    struct BenchResult {
        double frameP50 = 0, frameP99 = 0;  // milliseconds
        double layerP50 = 0, layerP99 = 0;  // the reference layer's
        double bareP50 = 0, bareP99 = 0;    // a frame that only clears
        // The game's frames, each over the median of the frames round it; the worst one.
        double worstSpike = 0;
        int worstSpikeFrame = 0;                                  // 0 the first timed frame
        double drawCalls = 0, triangles = 0;                      // per frame, every pass
        double sceneDraws = 0, shadowDraws = 0, canvasDraws = 0;  // the draws by pass
        double overdraw = -1;                                     // mean shadings per pixel; -1 not counted
        double allocations = -1;  // per frame; -1 not counted (sanitizer builds)
        int frames = 0;
    };
    // Waits for options.benchStartsWhen and warms up, then times `frames` frames of the game
    // in turns of ten with as many frames of the renderer's reference layer and of a bare
    // clear, so that a machine which slows down slows them all alike; then plays on a few
    // seconds, counting the overdraw of a frame every half second.
    BenchResult Bench(int frames);
    static std::string FormatBench(const BenchResult& result, Vec2i size, const std::string& device);

    // Every SDL event, after the driver's own handling (for the lead's extra wiring).
    std::function<void(const SDL_Event&)> onEvent;

    bool InBackground() const { return background_; }
    AppWindow& Window() { return window_; }
    GlRenderer* Renderer() { return renderer_.get(); }
    const std::string& LastScreenshot() const { return lastScreenshot_; }

private:
    void GoToBackground();
    void ComeBack();
    void RefreshSize();
    void OpenAudioOnce();
    bool WriteScreenshot();

    Engine& engine_;
    DriverOptions options_;
    AppWindow window_;
    std::unique_ptr<GlRenderer> renderer_;
    SdlTouchSource* touch_ = nullptr;
    bool open_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool clampNext_ = false;
    bool audioOpened_ = false;
    uint64_t firstShown_ = 0;  // performance counter when the first frame was swapped in; 0 before
    bool screenshotTaken_ = false;
    bool failed_ = false;  // the run cannot report success: no screenshot, or out of time
    std::string lastScreenshot_;
};

}  // namespace Platform
