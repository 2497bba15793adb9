/*
 * Turns SDL finger events into touch events with small ids and pixel positions, queued until the
 * next Poll. The finger table ties SDL's device and finger pair to an id from the first event
 * until the finger lifts or is cancelled. Losing focus or going to the background cancels every
 * finger in the table.
 */
#include "platform/input/SdlTouchSource.h"

#include "platform/input/Screen.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {

// Returns the finger's existing id, or -1 for an unknown finger when `create` is false. With ids 0
// and 2 taken, a new finger gets 1.
int SdlTouchSource::IdFor(int64_t device, int64_t finger, bool create) {
    for (const Finger& f : fingers_)
        if (f.device == device && f.finger == finger) return f.id;
    if (!create) return -1;
    // The lowest id not in use, so the first finger down is 0 like the mouse.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

void SdlTouchSource::Release(int id) {
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
}

void SdlTouchSource::CancelAll() {
    // The cancels are queued before the table is cleared, since the ids are known only from it.
    for (const Finger& f : fingers_) pending_.push_back({TouchEvent::Type::Cancel, f.id, Vec2(0)});
    fingers_.clear();
}

bool SdlTouchSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // On a 1080 x 1920 screen, SDL's (0.25, 0.25) becomes (270, 1440).
            const Vec2 pixels(f.x * static_cast<float>(Screen::Width()),
                              (1.0f - f.y) * static_cast<float>(Screen::Height()));
            if (event.type == SDL_FINGERDOWN) {
                pending_.push_back({TouchEvent::Type::Down, IdFor(f.touchId, f.fingerId, true), pixels});
            } else if (event.type == SDL_FINGERMOTION) {
                pending_.push_back({TouchEvent::Type::Move, IdFor(f.touchId, f.fingerId, true), pixels});
            } else {
                const int id = IdFor(f.touchId, f.fingerId, false);
                // A finger cancelled earlier has no entry any more, so its lift is consumed
                // without a second ending.
                if (id < 0) return true;
                pending_.push_back({TouchEvent::Type::Up, id, pixels});
                // Frees the id at once; a finger landing before the next Poll may reuse it, and
                // its Down then follows this Up in the queue.
                Release(id);
            }
            return true;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll();
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                CancelAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void SdlTouchSource::Poll(std::vector<TouchEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace Platform
