/*
 * Collects key presses in one bit set and swaps them into a second at EarlyUpdate, which
 * WasPressed reads.
 */
#include "platform/input/KeyboardSystem.h"

#include "platform/core/Log.h"

#include <string>

namespace Platform {

bool KeyboardSystem::Valid(Key key) {
    // A negative value becomes a huge size_t, so one comparison rejects both ends.
    return static_cast<size_t>(key) < kKeyCount;
}

void KeyboardSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::EarlyUpdate) return;
    // Replaces rather than merges, so last frame's presses end here.
    pressed_ = pending_;
    pending_.reset();
}

void KeyboardSystem::KeyDown(Key key) {
    if (!Valid(key)) {
        Log::Error("KeyboardSystem: ignoring unknown key " + std::to_string(static_cast<int>(key)));
        return;
    }
    pending_.set(static_cast<size_t>(key));
}

bool KeyboardSystem::WasPressed(Key key) const {
    return Valid(key) && pressed_.test(static_cast<size_t>(key));
}

}  // namespace Platform
