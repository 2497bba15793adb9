/*
 * Keeps the program's requests and modes as plain flags in one shared state. Game code sets them
 * and the driver reads them; SDL is touched only for text input, and only when a window provides
 * it.
 */
#include "platform/app/Application.h"

#include <SDL.h>

namespace Platform {
namespace {
struct AppState {
    bool quit = false;
    bool screenshot = false;
    bool paused = false;
    bool textInput = false;
    bool textInputAvailable = false;
};
AppState& State() {
    static AppState state;
    return state;
}
}  // namespace

void Application::Quit() {
    State().quit = true;
}
bool Application::IsQuitRequested() {
    return State().quit;
}

void Application::RequestScreenshot() {
    State().screenshot = true;
}
bool Application::TakeScreenshotRequest() {
    // Reading clears the request, so one request gives one picture.
    const bool requested = State().screenshot;
    State().screenshot = false;
    return requested;
}

void Application::StartTextInput() {
    // The flag is set even without a window, so headless code sees the same answer.
    State().textInput = true;
    if (State().textInputAvailable) SDL_StartTextInput();
}

void Application::StopTextInput() {
    State().textInput = false;
    if (State().textInputAvailable) SDL_StopTextInput();
}

bool Application::IsTextInputActive() {
    return State().textInput;
}
bool Application::IsPaused() {
    return State().paused;
}

void Application::Reset() {
    // Availability describes the window, not the run, so it outlives the reset.
    const bool available = State().textInputAvailable;
    State() = AppState{};
    State().textInputAvailable = available;
}

void Application::SetPaused(bool paused) {
    if (State().paused == paused) return;
    // Set before raising, so a listener that asks IsPaused gets the new value.
    State().paused = paused;
    PauseChanged.Raise(paused);
}

void Application::SetTextInputAvailable(bool available) {
    State().textInputAvailable = available;
}

}  // namespace Platform
