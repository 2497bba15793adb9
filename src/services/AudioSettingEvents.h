#pragma once
// Where a change of the player's sound setting is announced: the settings panel raises it
// after every press of its sound toggle, and the effects and the music check again whether
// they may sound.
#include "platform/core/Event.h"

namespace Audio {

class AudioSettingEvents {
public:
    AudioSettingEvents() = delete;

    static Platform::Event<>& OnAudioSettingChanged() { return onAudioSettingChanged_; }

private:
    static inline Platform::Event<> onAudioSettingChanged_;
};

}  // namespace Audio
