#pragma once
// Sound through the output device. SDL2_mixer opens the device and decodes OGG and WAV;
// the voices are mixed here, after the mixer's own (unused) channels, because the mixer
// has no per-channel pitch: each voice resamples its clip at its own rate, so pitch is a
// playback rate (a higher pitch also plays faster), as it is for tape. A streamed clip
// (AudioClip::IsStreamed) plays through the mixer's one music stream, read from the assets
// on the device's thread, at its own pitch (the mixer has no rate for it); a second long
// clip while the stream is taken is decoded whole, as short clips are.
#include "platform/audio/AudioBackend.h"

#include <memory>

namespace Platform {

class SdlAudioBackend : public AudioBackend {
public:
    // The default output device, or null (reported as a warning) when there is none; the
    // game then goes on silent with the null backend.
    static std::unique_ptr<SdlAudioBackend> Open(int voices = 32);
    ~SdlAudioBackend() override;

    const char* Name() const override { return "device"; }
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsActive(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetMasterPaused(bool paused) override;
    void Update(float unscaledDelta) override;

    int SampleRate() const;
    int Channels() const;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
