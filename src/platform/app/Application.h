#pragma once
// The running program as game code sees it: asking to quit, asking for the screenshot the
// command line wants, the platform's text input (the on-screen keyboard on phones), and
// the app's life in the background. The drivers act on these; headless they are plain flags.
#include "platform/core/Event.h"

namespace Platform {

class Application {
public:
    // The driver ends the loop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // The state the command line's --at names has been reached: the driver writes the
    // screenshot after this frame is drawn.
    static void RequestScreenshot();
    // True once per request (the driver takes it).
    static bool TakeScreenshotRequest();

    // SDL starts text input by itself on desktop; the driver stops it at start-up and the
    // UI starts it only while a text field is edited.
    static void StartTextInput();
    static void StopTextInput();
    static bool IsTextInputActive();

    // True while the app is in the background (or its window has lost focus on desktop):
    // game time and sound are stopped.
    static bool IsPaused();

    // Raised with true when the app goes to the background and false when it comes back.
    static inline Event<bool> PauseChanged;
    // Raised when the app goes to the background, after the stores were committed: whoever
    // keeps other files commits them here.
    static inline Event<> CommitRequested;

    // --- for the drivers --------------------------------------------------------------------
    static void Reset();
    static void SetPaused(bool paused);
    // Whether a window's text input is there to switch (false headless).
    static void SetTextInputAvailable(bool available);
};

}  // namespace Platform
