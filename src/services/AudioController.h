#pragma once
// The game's sound effects. One player per effect type is made at start from the sound
// table; a request plays only while sound is allowed (the player's setting and the device's
// mute switch), the sound service is switched on, the type has an entry, and the type's
// least time between playbacks has passed. It also holds the switch that turns the music off.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "services/AudioInfoData.h"
#include "services/AudioType.h"

#include <map>

namespace Platform {
class AudioSource;
}

namespace Audio {

class BGMController;

class AudioController : public Platform::Component {
public:
    // Plays AudioTest's sounds while the table is being authored; default none.
    Platform::Ref<Platform::AudioSource> testAudioSource;
    // The music, switched off by DisableBGM; default none.
    Platform::Ref<BGMController> bgmController;
    // The sound table; default none (every request stays silent).
    AudioInfoData* audioInfoData = nullptr;

    static AudioController* Instance() { return instance_; }

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestAudio(AudioType audioType);
    // Switches the sound service off for good; before the component wakes, it also
    // deactivates the component's node.
    void Disable();
    void DisableBGM();
    // Plays the type's clip once on testAudioSource, as the game would play it.
    void AudioTest(AudioType type);

    // Whether sound is allowed by the player's setting and the device, at the last check.
    bool IsEnabled() const { return _enabled; }
    bool CanPlay() const { return _canPlay; }
    // The type's player; null for types without a table entry.
    Platform::AudioSource* AudioSourceFor(AudioType type) const;

private:
    void OnButtonClicked();
    void OnAudioSettingChanged();
    void OnMuteStateChanged(bool isMuted);
    void CheckAudioEnabled();

    static inline AudioController* instance_ = nullptr;
    bool _enabled = false;
    bool _canPlay = true;
    std::map<AudioType, Platform::AudioSource*> _audioSources;
    std::map<AudioType, double> _lastPlayedTimes;
};
SR_DECLARE_COMPONENT(AudioController);

}  // namespace Audio
