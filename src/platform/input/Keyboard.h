#pragma once
// The frame's key presses, for game and UI code: Keyboard::WasPressed(Key::F2). Phones
// without a keyboard (and engines nobody feeds keys to) simply never report a press.
#include "platform/input/Key.h"

namespace Platform {

class Keyboard {
public:
    static bool WasPressed(Key key);
};

}  // namespace Platform
