#pragma once
// What plays sound: voices started from clips, each with its own volume, pitch and loop
// flag, under a master volume and a master pause. The desktop build uses the device
// backend; headless runs and tests use the null backend, which plays nothing but keeps
// time and records what it was asked to do.
#include <cstdint>

namespace Platform {

class AudioClip;

struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    float volume = 1;  // linear gain, 0..1
    float pitch = 1;   // playback rate: 2 plays an octave higher in half the time
    bool loop = false;
    bool oneShot = false;  // started by PlayOneShot (for the record; it plays the same)
    double startTime = 0;  // seconds into the clip
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // A new voice, or no voice when the clip cannot play or every voice is busy.
    virtual VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, double seconds) = 0;
    // Started and not yet at its end; a paused voice still counts.
    virtual bool IsActive(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double Position(VoiceId voice) const = 0;

    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMasterPaused(bool paused) = 0;
    // Once per frame with the real time that passed: frees finished voices.
    virtual void Update(float unscaledDelta) = 0;
};

}  // namespace Platform
