// The frame loops: headless fixed steps, and the desktop window's life (focus, background,
// quitting, screenshots, text input, fingers). Window tests skip when no display opens.
#include "platform/app/Application.h"
#include "platform/app/DemoScene.h"
#include "platform/app/DesktopDriver.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlDriverLeaks.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace Platform;

SR_GL_DRIVER_LEAK_SUPPRESSIONS()

namespace {

// Calls a function in every Update, with the frame's number.
class Script : public Component {
public:
    // May be empty, in which case the script only counts frames.
    std::function<void(int)> onUpdate;
    // Raised after the call, so the function sees 0 in the first frame, and a run that ends in
    // frame n leaves n + 1 here.
    int frames = 0;
    void Update() override {
        if (onUpdate) onUpdate(frames);
        ++frames;
    }
};

// Falls back to the working directory when the variable is unset or empty. Only the screenshots
// folder is created, not folders inside the name.
std::string BuildPath(const std::string& name) {
    const char* dir = std::getenv("SR_BUILD_DIR");
    std::filesystem::path folder = std::filesystem::path(dir && *dir ? dir : ".") / "screenshots";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

class HeadlessDriverTest : public TestSupport::EngineFixture {};

// Quit in frame 9 lets that frame finish, so ten frames of 1/60 s have run.
TEST_F(HeadlessDriverTest, StepsFixedFramesUntilTheGameQuits) {
    auto* script = Node("Script")->AddComponent<Script>();
    script->onUpdate = [](int frame) {
        if (frame == 9) Application::Quit();
        if (frame == 3) Application::RequestScreenshot();
    };
    DriverOptions o;
    o.headless = true;
    EXPECT_EQ(HeadlessDriver::Run(engine_, o), 0);
    EXPECT_EQ(script->frames, 10);
    EXPECT_NEAR(engine_.Time().time, 10.0 / 60.0, 1e-6);
    EXPECT_EQ(Log::ErrorCount(), 0u);  // a screenshot asked for headless is only a warning

    // The limit counts the frames of this run, not the engine's total: 10 + 5 = 15. Reset comes
    // first because the earlier Quit would otherwise still stand.
    o.maxFrames = 5;
    Application::Reset();
    script->onUpdate = nullptr;
    HeadlessDriver::Run(engine_, o);
    EXPECT_EQ(script->frames, 15);
}

class DesktopDriverTest : public TestSupport::EngineFixture {
protected:
    // Only fills in the options. The window opens later, in Open, so a test can still change the
    // size or the screenshot path before that.
    DesktopDriverTest() : driver_(engine_) {
        options_.hidden = true;
        options_.vsync = false;
        options_.width = 270;
        options_.height = 480;
    }
    // Keeps the reason for a failure in why_, which the skip message prints.
    bool Open() {
        std::string error;
        if (driver_.Open(options_, &error)) {
            TestSupport::KeepGlDriverLoaded();
            return true;
        }
        why_ = error;
        return false;
    }
    // Queues the event as if the window had sent it; it takes effect when the driver next pumps
    // events. Being static, it can be called from lambdas that capture nothing.
    static void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }

    DriverOptions options_;
    DesktopDriver driver_;
    std::string why_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// leave the test body itself. Options that matter to the window have to be set before it.
#define SR_REQUIRE_WINDOW() \
    if (!Open()) GTEST_SKIP() << "no GL display: " << why_

TEST_F(DesktopDriverTest, LosingFocusStopsTimeAndSoundAndCommitsComingBackIsShort) {
    SR_REQUIRE_WINDOW();
    int commits = 0;
    std::vector<bool> pauses;
    auto onCommit = [&] { ++commits; };
    auto onPause = [&](bool p) { pauses.push_back(p); };
    // The handlers refer to locals of this test while the events belong to Application, so they
    // must be unsubscribed before the test returns. The checks in between are EXPECTs, which carry
    // on after a failure, so those lines are reached.
    Application::CommitRequested.Subscribe(&commits, onCommit);
    Application::PauseChanged.Subscribe(&pauses, onPause);

    driver_.Frame(1.0f / 60.0f);
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    driver_.PumpEvents();
    EXPECT_TRUE(driver_.InBackground());
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_TRUE(AudioSystem::Get().MasterPaused());
    EXPECT_EQ(commits, 1);

    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    driver_.PumpEvents();
    EXPECT_FALSE(driver_.InBackground());
    EXPECT_FALSE(AudioSystem::Get().MasterPaused());
    // Half a minute away shows up as one ordinary frame.
    const double before = engine_.Time().unscaledTime;
    // Only the first frame after coming back is cut, from 30 s to 1/60 s. The next one counts its
    // 0.05 s in full, which shows that the cut does not linger.
    driver_.Frame(30.0f);
    EXPECT_NEAR(engine_.Time().unscaledTime - before, 1.0 / 60.0, 1e-6);
    driver_.Frame(0.05f);
    EXPECT_NEAR(engine_.Time().unscaledTime - before, 1.0 / 60.0 + 0.05, 1e-6);
    // One change each way, with no repeats.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    Application::CommitRequested.Unsubscribe(&commits, onCommit);
    Application::PauseChanged.Unsubscribe(&pauses, onPause);
}

// Frames 0, 1 and 2 run. The focus loss queued in frame 2 is handled before a frame 3 can start,
// and the handler answers it with a quit event. No frame limit is set, so that event is what ends
// the loop.
TEST_F(DesktopDriverTest, TheLoopStandsStillInTheBackgroundAndEndsWhenTheWindowCloses) {
    SR_REQUIRE_WINDOW();
    auto* script = Node("Script")->AddComponent<Script>();
    script->onUpdate = [](int frame) {
        if (frame == 2) Push(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 3) ADD_FAILURE() << "a frame ran in the background";
    };
    // While in the background, close the window: the loop ends without another frame.
    driver_.onEvent = [](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    options_.fixedDelta = 1.0f / 60.0f;
    EXPECT_EQ(driver_.Run(options_), 0);
    EXPECT_EQ(script->frames, 3);
}

TEST_F(DesktopDriverTest, ARequestedScreenshotIsWrittenAndEndsTheRun) {
    options_.width = 540;
    options_.height = 960;
    options_.screenshotPath = BuildPath("demo_540x960.png");
    options_.screenshotAt = "Demo";
    // Removes the picture of an earlier run, which would otherwise pass for a new one.
    std::filesystem::remove(options_.screenshotPath);
    SR_REQUIRE_WINDOW();
    DemoScene demo(engine_.MainScene());
    auto* script = Node("Script")->AddComponent<Script>();
    // The request comes during frame 5; that frame is still finished and captured, and the run
    // ends after six.
    script->onUpdate = [](int frame) {
        if (frame == 5) Application::RequestScreenshot();
    };
    options_.fixedDelta = 1.0f / 60.0f;
    EXPECT_EQ(driver_.Run(options_), 0);
    EXPECT_EQ(script->frames, 6);
    auto img = Image::LoadFile(options_.screenshotPath);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 540);
    EXPECT_EQ(img->height, 960);
    // Sky at the top, green ground on the left half-way down.
    const uint8_t* sky = img->At(270, 5);
    const uint8_t* grass = img->At(5, 400);
    EXPECT_GT(sky[2], sky[0] - 40);
    EXPECT_GT(grass[1], grass[0]);
    EXPECT_GT(grass[1], grass[2]);
}

// No state is named and nothing asks for a picture, so it is taken when the frame limit of 3 ends
// the run.
TEST_F(DesktopDriverTest, WithoutARequestTheScreenshotIsOfTheLastFrame) {
    options_.screenshotPath = BuildPath("last_frame.png");
    options_.maxFrames = 3;
    options_.fixedDelta = 1.0f / 60.0f;
    std::filesystem::remove(options_.screenshotPath);
    SR_REQUIRE_WINDOW();
    DemoScene demo(engine_.MainScene());
    EXPECT_EQ(driver_.Run(options_), 0);
    EXPECT_EQ(engine_.Time().frameCount, 3u);
    EXPECT_TRUE(std::filesystem::exists(options_.screenshotPath));
}

TEST_F(DesktopDriverTest, AScriptedRunKeepsCountingFramesWhenAnotherWindowTakesTheFocus) {
    SR_REQUIRE_WINDOW();
    auto* script = Node("Script")->AddComponent<Script>();
    script->onUpdate = [](int frame) {
        if (frame == 1) Push(SDL_WINDOWEVENT_FOCUS_LOST);
    };
    // With this off, the focus loss in frame 1 neither pauses the game nor holds up the loop, and
    // all six frames run.
    options_.pauseWhenUnfocused = false;
    options_.maxFrames = 6;
    options_.fixedDelta = 1.0f / 60.0f;
    EXPECT_EQ(driver_.Run(options_), 0);
    EXPECT_EQ(script->frames, 6);
    EXPECT_FALSE(Application::IsPaused());
}

// Nothing quits and no frame limit is set, so only the 0.2 s of real time can end the run. The
// fixed delta sets game time alone and has no bearing on the limit.
TEST_F(DesktopDriverTest, ARunThatOutlivesItsWallClockLimitFails) {
    SR_REQUIRE_WINDOW();
    auto* script = Node("Script")->AddComponent<Script>();
    options_.maxSeconds = 0.2;
    options_.fixedDelta = 1.0f / 60.0f;
    EXPECT_EQ(driver_.Run(options_), 1);
    EXPECT_GT(script->frames, 0);
    EXPECT_TRUE(ErrorMentions({"wall-clock"}));
    Log::ClearErrors();
}

TEST_F(DesktopDriverTest, AScreenshotThatIsNotWrittenFailsTheRun) {
    struct Case {
        std::string path, at;
        int requestAtFrame;  // -1: the state is never reached
    };
    // In turn: the frames run out before the state is reached, the requested picture has no folder
    // to go into, and the picture of the last frame has none either. BuildPath does not create
    // missing-folder, so those writes must fail.
    const std::vector<Case> cases = {
        {BuildPath("never_reached.png"), "Menu", -1},
        {BuildPath("missing-folder/shot.png"), "Menu", 1},
        {BuildPath("missing-folder/last.png"), "", -1},
    };
    SR_REQUIRE_WINDOW();
    DemoScene demo(engine_.MainScene());
    auto* script = Node("Script")->AddComponent<Script>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::filesystem::remove(c.path);
        script->onUpdate = [&](int frame) {
            if (frame == c.requestAtFrame) Application::RequestScreenshot();
        };
        options_.screenshotPath = c.path;
        options_.screenshotAt = c.at;
        options_.maxFrames = 4;
        options_.fixedDelta = 1.0f / 60.0f;
        // The script is shared by all cases, so its count starts again for each.
        script->frames = 0;
        // Opened again so that the driver gets this case's options.
        ASSERT_TRUE(Open());
        EXPECT_EQ(driver_.Run(options_), 1);
        EXPECT_FALSE(std::filesystem::exists(c.path));
        EXPECT_GT(Log::ErrorCount(), 0u);
        // A picture that cannot be written ends the run at once.
        if (c.requestAtFrame >= 0) {
            // Requested in frame 1, so two frames run and not the four allowed.
            EXPECT_EQ(script->frames, c.requestAtFrame + 1);
        }
        Log::ClearErrors();
    }
}

// SDL can switch text input on by itself when video starts, so the first check matters: opening
// the window must leave it off until a field asks for it.
TEST_F(DesktopDriverTest, TextInputRunsOnlyWhileAFieldIsEdited) {
    SR_REQUIRE_WINDOW();
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(Application::IsTextInputActive());
    Application::StartTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());
    Application::StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DesktopDriverTest, FingersReachTheInputSystem) {
    SR_REQUIRE_WINDOW();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;  // a quarter from the top
    SDL_PushEvent(&e);
    // The event is pumped first, and the frame after it makes the touch show up in the input
    // system.
    driver_.PumpEvents();
    driver_.Frame(1.0f / 60.0f);
    const auto& touches = engine_.GetSystem<InputSystem>().Touches();
    ASSERT_EQ(touches.size(), 1u);
    // SDL gives finger positions as fractions with y down. In a window 480 high, 0.25 is 120 from
    // the top and so 360 from the bottom; a flipped axis would give 120 and fail.
    EXPECT_GT(touches[0].position.y, 240.0f);  // y up: three quarters of the way up
}

// Times vary by machine, so only their order and sign are checked: the 99th percentile cannot be
// below the median. The text is searched for its labels, not its figures.
TEST_F(DesktopDriverTest, BenchTimesTheGameAndABareFrame) {
    SR_REQUIRE_WINDOW();
    DemoScene demo(engine_.MainScene());
    const auto r = driver_.Bench(5);
    EXPECT_EQ(r.frames, 5);
    EXPECT_GT(r.frameP50, 0.0);
    EXPECT_GE(r.frameP99, r.frameP50);
    EXPECT_GT(r.bareP50, 0.0);
    const std::string text = DesktopDriver::FormatBench(r, {270, 480}, driver_.Renderer()->DeviceName());
    EXPECT_NE(text.find("frame      p50"), std::string::npos);
    EXPECT_NE(text.find("bare frame p50"), std::string::npos);
    EXPECT_NE(text.find("ratio"), std::string::npos);
}

}  // namespace
