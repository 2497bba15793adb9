#pragma once
// Key presses for one engine. The window's event pump reports each key that goes down
// (between frames); at the start of the next frame those become the frame's presses, so
// every component sees the same presses all frame and a press is seen in one frame only.
// Holding a key down does not repeat it.
#include "platform/core/Engine.h"
#include "platform/input/Key.h"

#include <bitset>

namespace Platform {

class KeyboardSystem : public EngineSystem {
public:
    void OnFrame(FramePhase phase) override;

    // A key went down; it counts as pressed in the next frame.
    void KeyDown(Key key);
    // Pressed this frame.
    bool WasPressed(Key key) const;
    // Drops presses not yet delivered (focus lost).
    void ClearPending() { pending_.reset(); }

private:
    static bool Valid(Key key);

    std::bitset<kKeyCount> pending_;
    std::bitset<kKeyCount> pressed_;
};

}  // namespace Platform
