#pragma once
// Key presses from SDL's keyboard events. The app forwards every SDL event to HandleEvent;
// keys are read by their physical place (scancode), so the key left of 1 is Backquote on
// every layout. Auto-repeat is not a new press. Losing focus drops presses not yet read.
union SDL_Event;

namespace Platform {

class KeyboardSystem;

class SdlKeyboard {
public:
    // True when the event was a key press we know (or focus lost).
    static bool HandleEvent(const SDL_Event& event, KeyboardSystem& keys);
};

}  // namespace Platform
