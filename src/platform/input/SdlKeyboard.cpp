/*
 * Translates SDL key-down events into KeyDown calls on a KeyboardSystem, going from scancode to
 * Key. A key without a mapping is left unhandled, so HandleEvent returns false for it.
 */
#include "platform/input/SdlKeyboard.h"

#include "platform/input/KeyboardSystem.h"

#include <SDL.h>

#include <optional>

namespace Platform {

namespace {
std::optional<Key> KeyFor(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        default:
            break;
    }
    // SDL numbers F1 to F12 in one run, like Key does.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    return std::nullopt;
}
}  // namespace

bool SdlKeyboard::HandleEvent(const SDL_Event& event, KeyboardSystem& keys) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Only undelivered presses go; those already moved into the current frame stay visible
        // until it ends.
        keys.ClearPending();
        return true;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const std::optional<Key> key = KeyFor(event.key.keysym.scancode);
    if (!key) return false;
    keys.KeyDown(*key);
    return true;
}

}  // namespace Platform
