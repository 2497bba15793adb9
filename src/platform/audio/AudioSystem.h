#pragma once
// The engine's sound: one backend for the whole game, a master volume and a master pause
// (the app pauses sound while it is in the background). It starts on the null backend;
// the desktop driver calls OpenDevice() once at start-up.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

#include <memory>

namespace Platform {

class NullAudioBackend;

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get() { return Engine::Current().GetSystem<AudioSystem>(); }

    AudioBackend& Backend() { return *backend_; }
    // The recording backend while it is the one in use, else null.
    NullAudioBackend* Recorder() { return recorder_; }
    // Moves to the output device; stays silent on the null backend when there is none.
    bool OpenDevice();
    // Replaces the backend; sounds of the old one stop.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Bumped whenever the backend changes, so sources can tell their voices are gone.
    uint64_t BackendEpoch() const { return epoch_; }

    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool MasterPaused() const { return masterPaused_; }
    void SetMasterPaused(bool paused);

    void OnFrame(FramePhase phase) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* recorder_ = nullptr;
    uint64_t epoch_ = 1;
    float masterVolume_ = 1;
    bool masterPaused_ = false;
};

}  // namespace Platform
