#pragma once
// What the settings handler needs of the sound controller: switching the effects and the
// music off for the rest of the game. The sound controller implements it, so the handler
// can be wired to it in the scene without knowing the rest of it.
#include "platform/core/Component.h"

namespace Game {

class SwitchableAudio : public Platform::Component {
public:
    // No sound effect plays any more.
    virtual void Disable() = 0;
    // The music ignores state changes and fades to silence.
    virtual void DisableBGM() = 0;
};

}  // namespace Game
