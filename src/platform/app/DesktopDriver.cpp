/*
 * Runs the engine in a window: it opens the window, renderer and touch input, then repeats events,
 * one engine step and a swap until something asks to quit, and returns a process exit code.
 * Headless runs are handed to HeadlessDriver, and a benchmark replaces the loop with timed turns.
 * Events mostly set flags that the loop reads: quit_ ends it, background_ stops the stepping and
 * clampNext_ shortens the first step after coming back. Close detaches the renderer from the
 * engine before destroying it, as the engine holds only a bare pointer.
 */
#include "platform/app/DesktopDriver.h"

#include "platform/app/AllocationCounter.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardSystem.h"
#include "platform/input/SdlDisplay.h"
#include "platform/input/SdlKeyboard.h"
#include "platform/input/SdlTouchSource.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Platform {
namespace {

// The longest step the first frame after coming back may take, so the time away does not become a
// jump in the game.
constexpr float kResumeDelta = 1.0f / 60.0f;
// The benchmark's turns: this many frames of the game, then of each reference.
constexpr int kBenchTurn = 10;
// How long the benchmark waits for what it is to measure: a minute of frames.
constexpr int kBenchWaitFrames = 3600;
// Frames whose overdraw is counted after the timed ones, half a second apart.
constexpr int kOverdrawSamples = 8;

double TicksToSeconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void ReportStartup(const char* moment) {
    // The environment is read once, on the first call.
    static const bool wanted = std::getenv("SR_STARTUP_REPORT") != nullptr;
    if (!wanted) return;
    // Wall-clock time since the epoch, so the figure can be set against a time taken by another
    // process, such as the one that launched this.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "startup: %s %lld\n", moment,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

DesktopDriver::DesktopDriver(Engine& engine) : engine_(engine) {}

DesktopDriver::~DesktopDriver() {
    Close();
}

int DesktopDriver::Run(Engine& engine, const DriverOptions& options) {
    if (options.headless) return HeadlessDriver::Run(engine, options);
    DesktopDriver driver(engine);
    return driver.Run(options);
}

bool DesktopDriver::Open(const DriverOptions& o, std::string* error) {
    Close();
    options_ = o;
    AppWindow::Options w;
    w.width = o.width;
    w.height = o.height;
    w.hidden = o.hidden;
    // Waiting for the display would hide the cost: on a 60 Hz screen a 3 ms frame would measure
    // about 16.7 ms.
    w.vsync = o.vsync && o.benchFrames == 0;
    if (!window_.Open(w, error)) return false;
    renderer_ = std::make_unique<GlRenderer>();
    std::string why;
    if (!renderer_->Init(&why)) {
        if (error) *error = "the renderer cannot start: " + why;
        // open_ is not set yet, so Close would return at once; the renderer and window are undone
        // here by hand.
        renderer_.reset();
        window_.Close();
        return false;
    }
    open_ = true;
    quit_ = false;
    background_ = false;
    screenshotTaken_ = false;
    // Drops a quit or pause left by an earlier run, before the new window's text input is
    // announced.
    Application::Reset();
    Application::SetTextInputAvailable(true);
    Application::StopTextInput();

    RenderSystem& render = engine_.GetSystem<RenderSystem>();
    render.SetBackend(renderer_.get());
    RefreshSize();
    // A source already installed (the autoplayer's scripted finger) keeps the input; the
    // window's own touches are then ignored.
    InputSystem& input = engine_.GetSystem<InputSystem>();
    // There are three cases: a window touch source from an earlier Open is used again, another
    // kind of source leaves touch_ null, and with no source at all a new one is installed.
    if (auto* own = dynamic_cast<SdlTouchSource*>(input.Source()))
        touch_ = own;
    else
        touch_ = input.Source() ? nullptr : &input.SetSource(std::make_unique<SdlTouchSource>());
    engine_.GetSystem<UiSystem>().SetTextInputHook([](bool active) {
        if (active)
            Application::StartTextInput();
        else
            Application::StopTextInput();
    });
    Log::Info("window " + std::to_string(o.width) + "x" + std::to_string(o.height) + " on " +
              window_.VideoDriver() + ", " + renderer_->DeviceName());
    return true;
}

void DesktopDriver::Close() {
    if (!open_) return;
    // FindSystem may give null, so closing also works on an engine without these systems.
    if (auto* render = engine_.FindSystem<RenderSystem>()) render->SetBackend(nullptr);
    if (auto* ui = engine_.FindSystem<UiSystem>()) ui->SetTextInputHook(nullptr);
    // The GPU copies go with the context, so the renderer goes before the window.
    renderer_.reset();
    window_.Close();
    touch_ = nullptr;
    // Stopped before availability is withdrawn; the other way round, Application would skip the
    // call to SDL.
    Application::StopTextInput();
    Application::SetTextInputAvailable(false);
    open_ = false;
}

void DesktopDriver::RefreshSize() {
    const Vec2i size = window_.DrawableSize();
    // A window without a drawable area keeps the last good size, so nothing has to lay out or draw
    // at zero.
    if (size.x > 0 && size.y > 0) engine_.GetSystem<RenderSystem>().SetScreenSize(size);
    SdlDisplay::RefreshScreen(window_.Handle());
}

void DesktopDriver::GoToBackground() {
    // Losing focus and being minimised can both arrive for one departure; the flag makes them one
    // pause and one commit.
    if (background_) return;
    background_ = true;
    Application::SetPaused(true);
    engine_.GetSystem<AudioSystem>().SetMasterPaused(true);
    // The store is committed before listeners are told, as CommitRequested promises them.
    if (StoreFile::HasCurrent()) StoreFile::Current().Commit();
    Application::CommitRequested.Raise();
}

void DesktopDriver::ComeBack() {
    if (!background_) return;
    background_ = false;
    clampNext_ = true;
    // Sound resumes before the pause listeners run, the mirror of going away, where they run
    // before it stops.
    engine_.GetSystem<AudioSystem>().SetMasterPaused(false);
    Application::SetPaused(false);
}

void DesktopDriver::HandleEvent(const SDL_Event& e) {
    // Null while another source owns the input, and the window's touches are then dropped.
    if (touch_) touch_->HandleEvent(e);
    SdlKeyboard::HandleEvent(e, engine_.GetSystem<KeyboardSystem>());
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_TERMINATING:
            // The system may end the process soon after this event, so the data is committed here
            // and not after the loop.
            GoToBackground();
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            GoToBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ComeBack();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (options_.pauseWhenUnfocused) GoToBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    // Does nothing unless the app had gone to the background, so it needs no check
                    // of pauseWhenUnfocused.
                    ComeBack();
                    break;
                default:
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            if (Application::IsTextInputActive()) engine_.GetSystem<UiSystem>().TextEntered(e.text.text);
            break;
        case SDL_KEYDOWN:
            // Editing keys reach the UI only while a field is edited; SdlKeyboard has been given
            // the event either way.
            if (Application::IsTextInputActive()) {
                auto& ui = engine_.GetSystem<UiSystem>();
                if (e.key.keysym.sym == SDLK_BACKSPACE) ui.KeyPressed(UiKey::Backspace);
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    ui.KeyPressed(UiKey::Enter);
                if (e.key.keysym.sym == SDLK_ESCAPE) ui.KeyPressed(UiKey::Escape);
            }
            break;
        default:
            break;
    }
    // The hook sees the event after the driver has acted on it.
    if (onEvent) onEvent(e);
}

bool DesktopDriver::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // The queue is emptied even after a quit event, and the answer stays false until the next
    // Open.
    return !quit_;
}

bool DesktopDriver::WriteScreenshot() {
    // No path means no picture but also no failure; a failed write sets failed_, which turns into
    // exit code 1.
    if (options_.screenshotPath.empty()) return false;
    if (!Screenshot::Save(options_.screenshotPath, engine_.GetSystem<RenderSystem>().ScreenSize())) {
        Log::Error("screenshot: could not write " + options_.screenshotPath);
        failed_ = true;
        return false;
    }
    screenshotTaken_ = true;
    lastScreenshot_ = options_.screenshotPath;
    std::printf("screenshot: %s\n", options_.screenshotPath.c_str());
    std::fflush(stdout);
    return true;
}

void DesktopDriver::Frame(float delta) {
    if (clampNext_) {
        // The clamp holds for one frame and only shortens: a step of 0.5 s becomes 1/60 s, while
        // one of 0.01 s stays.
        delta = std::min(delta, kResumeDelta);
        clampNext_ = false;
    }
    engine_.Step(delta);
    // Taken after the step and before the swap, since EGL leaves the back buffer's contents
    // undefined once it is swapped.
    if (Application::TakeScreenshotRequest()) {
        if (options_.screenshotPath.empty())
            Log::Warning("a screenshot was requested but no --screenshot file was given");
        else if (!WriteScreenshot() || options_.quitAfterScreenshot)
            quit_ = true;  // a picture that cannot be written will not be written later either
    }
    window_.Swap();
    // Zero until the first swap, so the time doubles as the flag that a frame has been shown; Run
    // reads it both ways.
    if (!firstShown_) {
        firstShown_ = SDL_GetPerformanceCounter();
        ReportStartup("first frame");
    }
    OpenAudioOnce();
}

void DesktopDriver::OpenAudioOnce() {
    // After the first frame is shown: opening the device takes about a tenth of a second,
    // and nothing sounds on the loading screen.
    if (audioOpened_) return;
    audioOpened_ = true;
    engine_.GetSystem<AudioSystem>().OpenDevice();
}

// Returns 0 for a good run and 1 when the window cannot open, the time limit passes or an
// asked-for screenshot is not written.
int DesktopDriver::Run(const DriverOptions& o) {
    if (!open_) {
        std::string error;
        if (!Open(o, &error)) {
            Log::Error(error);
            return 1;
        }
    }
    options_ = o;  // the loop's own options, even for a window opened with others
    // Timed frames play with the sound device open, as in play.
    if (o.benchFrames > 0) OpenAudioOnce();
    if (o.benchFrames > 0) {
        const BenchResult r = Bench(o.benchFrames);
        std::printf(
            "%s",
            FormatBench(r, engine_.GetSystem<RenderSystem>().ScreenSize(), renderer_->DeviceName()).c_str());
        std::fflush(stdout);
        // The report has to be printed first: it asks the renderer for its device name, and Close
        // destroys the renderer.
        Close();
        return 0;
    }
    uint64_t last = SDL_GetPerformanceCounter();
    const uint64_t start = last;
    int frames = 0;
    failed_ = false;
    while (PumpEvents() && !Application::IsQuitRequested()) {
        // Checked at the top of the loop, so the limit also ends a run that sits in the
        // background.
        if (o.maxSeconds > 0 && TicksToSeconds(SDL_GetPerformanceCounter() - start) > o.maxSeconds) {
            Log::Error("the run did not end within " + std::to_string(static_cast<int>(o.maxSeconds)) +
                       " s of wall-clock time");
            failed_ = true;
            break;
        }
        if (background_) {
            // Nothing moves while away; wake up for the next event.
            SDL_WaitEventTimeout(nullptr, 100);
            // Moves the clock along while away, so the first step after coming back does not cover
            // the whole absence.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        // A fixed step makes the game's time independent of how long the frames really took.
        const float delta = o.fixedDelta > 0 ? o.fixedDelta : static_cast<float>(TicksToSeconds(now - last));
        last = now;
        const bool first = firstShown_ == 0;
        Frame(delta);
        // The game's clock starts when its first frame shows: the work that frame did
        // before anything was on screen is no part of a wait the player watches.
        if (first) last = firstShown_;
        // Frames are counted only when a limit is set, and passes spent in the background do not
        // count.
        if (quit_ || (o.maxFrames > 0 && ++frames >= o.maxFrames)) break;
        // Capped whether or not vsync was asked for: under Xvfb and on some drivers the swap
        // returns at once, and an idle screen would then draw as fast as it can. Where the
        // swap does wait for the display, the frame has already taken its time.
        const int fps = engine_.Time().targetFrameRate;
        if (fps > 0) {
            // Measured from the start of the frame, swap included. At 60 fps a frame that took 4
            // ms leaves 12.67 ms, and the cast asks for a 12 ms sleep. Remainders of 1 ms or less
            // are not slept.
            const double spent = TicksToSeconds(SDL_GetPerformanceCounter() - now);
            const double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    // No picture was taken during the loop. Without a named moment the last state will do, and it
    // is drawn again because the frame has already been swapped away. This has to happen before
    // Close takes the renderer.
    if (!o.screenshotPath.empty() && !screenshotTaken_ && !failed_) {
        if (!o.screenshotAt.empty()) {
            // A picture of some other moment would pass for the one asked for.
            Log::Error("screenshot: the game never reached " + o.screenshotAt + "; nothing written");
            failed_ = true;
        } else {
            renderer_->RenderFrame(engine_.GetSystem<RenderSystem>());
            WriteScreenshot();
        }
    }
    Close();
    return failed_ ? 1 : 0;
}

// Times the game's frames against two references drawn by the same renderer: a layer and a bare
// frame. The three take turns instead of running one after the other, so a change in the machine's
// speed during the run touches all of them.
DesktopDriver::BenchResult DesktopDriver::Bench(int frames) {
    BenchResult r;
    r.frames = frames;
    RenderSystem& render = engine_.GetSystem<RenderSystem>();
    const auto show = [&] {
        renderer_->Finish();
        window_.Swap();
    };
    // Gives milliseconds for one whole turn: pumping events, the body, Finish and the swap. All
    // three kinds of frame carry the same overhead, so their ratios stay comparable.
    const auto timed = [&](auto&& body) {
        const uint64_t t0 = SDL_GetPerformanceCounter();
        PumpEvents();
        body();
        show();
        return TicksToSeconds(SDL_GetPerformanceCounter() - t0) * 1000.0;
    };
    // A fixed step, so the game plays the same stretch of time however fast the machine is.
    const auto step = [&] { engine_.Step(1.0f / 60.0f); };
    if (options_.benchStartsWhen) {
        int waited = 0;
        // PumpEvents comes last in the condition, so a quit event also ends the wait. 3600 steps
        // of 1/60 s are one minute of game time.
        while (!options_.benchStartsWhen() && waited < kBenchWaitFrames && PumpEvents()) {
            step();
            show();
            ++waited;
        }
        if (waited >= kBenchWaitFrames)
            Log::Warning("bench: what was to be measured did not begin within " +
                         std::to_string(kBenchWaitFrames) + " frames; timing what there is");
    }
    // Warm up first: uploads, first layouts and the GL driver's shader compiles are not what a
    // frame costs.
    for (int i = 0; i < 30; ++i) {
        step();
        show();
    }
    for (int i = 0; i < 3; ++i) {
        renderer_->RenderReferenceLayer(render);
        show();
    }
    FrameTimes game(static_cast<size_t>(frames)), layer(static_cast<size_t>(frames)),
        bare(static_cast<size_t>(frames));
    std::vector<double> sequence;
    sequence.reserve(static_cast<size_t>(frames));
    const Vec2i size = render.ScreenSize();
    uint64_t allocations = 0;
    double draws = 0, triangles = 0, scene = 0, shadows = 0, canvases = 0;
    // Ends on exactly the asked number of game frames, while the references always get full turns.
    // With 25 frames the game's turns are 10, 10 and 5, and each reference collects 30.
    while (static_cast<int>(game.Count()) < frames) {
        for (int i = 0; i < kBenchTurn && static_cast<int>(game.Count()) < frames; ++i) {
            // The difference covers the timed frame only; storing its result below falls outside
            // it.
            const uint64_t before = AllocationCounter::Allocations();
            const double ms = timed(step);
            allocations += AllocationCounter::Allocations() - before;
            game.Add(ms);
            sequence.push_back(ms);
            // Read straight after the game's frame, before the reference turns draw anything.
            draws += renderer_->LastDrawCallsInAll();
            const GlRenderer::Stats& stats = renderer_->LastStats();
            triangles += stats.triangles;
            scene += stats.drawCalls;
            shadows += stats.shadowDrawCalls;
            canvases += stats.canvasDrawCalls;
        }
        for (int i = 0; i < kBenchTurn; ++i)
            layer.Add(timed([&] { renderer_->RenderReferenceLayer(render); }));
        for (int i = 0; i < kBenchTurn; ++i) bare.Add(timed([&] { renderer_->RenderBareFrame(size); }));
    }
    r.frameP50 = game.Percentile(50);
    r.frameP99 = game.Percentile(99);
    r.layerP50 = layer.Percentile(50);
    r.layerP99 = layer.Percentile(99);
    r.bareP50 = bare.Percentile(50);
    r.bareP99 = bare.Percentile(99);
    // The loop stopped at exactly `frames` game frames, so these sums divide into means per frame.
    r.drawCalls = draws / frames;
    r.triangles = triangles / frames;
    r.sceneDraws = scene / frames;
    r.shadowDraws = shadows / frames;
    r.canvasDraws = canvases / frames;
    // Left at its default where allocations are not counted, so that a count of 0 is not taken for
    // a measurement.
    if (AllocationCounter::Counting()) r.allocations = static_cast<double>(allocations) / frames;
    // A stall is a frame far above those round it, whatever the scene does overall.
    constexpr int kNeighbours = 10;
    // Each frame is held against the median of up to ten frames on either side, fewer at the ends:
    // frame 0 has only the ten after it. The frame itself is left out so that a stall does not
    // raise its own yardstick. A 12 ms frame among 4 ms ones scores 3.
    for (int i = 0; i < static_cast<int>(sequence.size()); ++i) {
        FrameTimes around(2 * kNeighbours);
        for (int j = std::max(0, i - kNeighbours);
             j <= std::min<int>(static_cast<int>(sequence.size()) - 1, i + kNeighbours); ++j)
            if (j != i) around.Add(sequence[static_cast<size_t>(j)]);
        const double median = around.Percentile(50);
        // A median of zero is passed over, as it cannot be divided by. Only a larger ratio
        // replaces the worst, so among equals the earliest frame is reported.
        if (median > 0 && sequence[static_cast<size_t>(i)] / median > r.worstSpike) {
            r.worstSpike = sequence[static_cast<size_t>(i)] / median;
            r.worstSpikeFrame = i;
        }
    }
    // The overdraw of a few frames spread over the run, each drawn once more to count it.
    double overdraw = 0;
    int counted = 0;
    for (int i = 0; i < kOverdrawSamples; ++i) {
        // Thirty steps of 1/60 s, which is half a second of game time between samples and about
        // four seconds over all eight.
        for (int j = 0; j < kBenchTurn * 3; ++j) {
            step();
            show();
        }
        const double mean = renderer_->MeasureOverdraw(render);
        show();
        // A negative mean is no measurement, so sampling stops and the average covers only what
        // was counted before it.
        if (mean < 0) break;
        overdraw += mean;
        ++counted;
    }
    // With nothing counted the field keeps its default instead of becoming a division by zero.
    if (counted > 0) r.overdraw = overdraw / counted;
    return r;
}

std::string DesktopDriver::FormatBench(const BenchResult& r, Vec2i size, const std::string& device) {
    char text[1024];
    // A base of zero gives 0 instead of infinity. A 6 ms frame over a 1.5 ms bare frame gives 4.0.
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    char overdraw[32] = "n/a", allocations[32] = "n/a";
    // Negative means not measured and stays "n/a"; a true zero is printed as 0.00.
    if (r.overdraw >= 0) std::snprintf(overdraw, sizeof overdraw, "%.2f", r.overdraw);
    if (r.allocations >= 0) std::snprintf(allocations, sizeof allocations, "%.2f", r.allocations);
    // The arguments must keep the order of the format. The bare ratios divide by the bare frame,
    // while the ratio on the last line divides by the layer. That line gathers the main figures,
    // so some appear twice. Text beyond the buffer is cut off, still ending in a null.
    std::snprintf(
        text, sizeof text,
        "bench: %d frames at %dx%d on %s\n"
        "frame      p50 %.2f ms  p99 %.2f ms\n"
        "layer      p50 %.2f ms  p99 %.2f ms\n"
        "bare frame p50 %.2f ms  p99 %.2f ms\n"
        "bare ratio p50 %.1fx  p99 %.1fx\n"
        "draws      scene %.1f  shadows %.1f  canvases %.1f\n"
        "worst frame %.2fx the median of its neighbours (frame %d)\n"
        "frame p50 %.2f ms p99 %.2f ms | layer p50 %.2f ms | ratio %.2f | draws %.0f | triangles %.0f | "
        "overdraw %s | allocations %s\n",
        r.frames, size.x, size.y, device.c_str(), r.frameP50, r.frameP99, r.layerP50, r.layerP99, r.bareP50,
        r.bareP99, ratio(r.frameP50, r.bareP50), ratio(r.frameP99, r.bareP99), r.sceneDraws, r.shadowDraws,
        r.canvasDraws, r.worstSpike, r.worstSpikeFrame, r.frameP50, r.frameP99, r.layerP50,
        ratio(r.frameP50, r.layerP50), r.drawCalls, r.triangles, overdraw, allocations);
    return text;
}

}  // namespace Platform
