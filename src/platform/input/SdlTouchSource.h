#pragma once
// Touches from SDL's finger events. The app forwards every SDL event to HandleEvent; with
// SDL_HINT_MOUSE_TOUCH_EVENTS=1 the left mouse button arrives as a finger too, so the
// desktop plays like a phone. SDL gives positions as fractions of the window with y down;
// they become pixels with y up, using the current Screen size.
#include "platform/input/TouchSource.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace Platform {

class SdlTouchSource : public TouchSource {
public:
    // True when the event concerned touches (a finger event, or focus or foreground lost,
    // which cancels every finger that is down).
    bool HandleEvent(const SDL_Event& event);
    void Poll(std::vector<TouchEvent>& out) override;

private:
    struct Finger {
        int64_t device;
        int64_t finger;
        int id;  // the small id the game sees
    };
    int IdFor(int64_t device, int64_t finger, bool create);
    void Release(int id);
    void CancelAll();

    std::vector<Finger> fingers_;
    std::vector<TouchEvent> pending_;
};

}  // namespace Platform
