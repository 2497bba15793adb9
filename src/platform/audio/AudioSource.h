#pragma once
// A sound player on a node: one clip played with Play() (looping or not), any number of
// overlapping one-shots, all under the source's volume and pitch. Volume, pitch and loop
// are plain fields so fades can write them every frame; the source hands changes to the
// playing voices after the frame's updates. Pause() holds every voice of the source,
// Stop() ends them all; disabling the source stops it.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <vector>

namespace Platform {

class AudioClip;

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;  // what Play() starts; none by default
    float volume = 1;           // loudness 0..1, also scales the one-shots; default 1
    float pitch = 1;            // playback rate (2 = an octave up, twice as fast), 0..3; default 1
    bool loop = false;          // Play() starts over at the clip's end; default off
    bool playOnAwake = true;    // Play() whenever the source is enabled; default on

    void Reflect(FieldVisitor& v) override;

    // Starts `clip` from the beginning (or from SetTime's position), replacing what played.
    void Play();
    // Plays `oneShotClip` once over whatever plays, at volume × volumeScale.
    void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();

    // The clip started by Play() is sounding (not paused, not at its end).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the clip started by Play().
    float Time() const;
    void SetTime(float seconds);
    // How many one-shots still sound.
    size_t OneShotCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale = 1;
    };
    AudioBackend* CurrentBackend() const;
    void Apply();
    void Prune();

    VoiceId main_;
    std::vector<OneShot> oneShots_;
    uint64_t epoch_ = 0;
    float startTime_ = 0;
    float appliedVolume_ = -1;
    float appliedPitch_ = -1;
    bool appliedLoop_ = false;
    bool paused_ = false;
};
SR_DECLARE_COMPONENT(AudioSource);

}  // namespace Platform
