#pragma once
// Plays nothing, but keeps each voice's time (so a clip that does not loop ends on time
// and the source stops playing) and records every start, pause, resume and stop for tests.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class NullAudioBackend : public AudioBackend {
public:
    enum class Op { Play, PlayOneShot, Pause, Resume, Stop };
    struct Call {
        Op op;
        std::string_view clip;  // the clip's asset path, kept for the whole run
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    explicit NullAudioBackend(size_t voices = 32);

    const char* Name() const override { return "null"; }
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
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetMasterPaused(bool paused) override { masterPaused_ = paused; }
    void Update(float unscaledDelta) override;

    // The record, oldest first. It keeps the latest few thousand calls, so a long headless
    // run does not grow it without end.
    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    size_t ActiveVoiceCount() const;
    float MasterVolume() const { return masterVolume_; }
    bool MasterPaused() const { return masterPaused_; }
    // The volume the first playing voice of a clip sounds at, master volume included; 0
    // when none plays.
    float PlayingVolume(const std::string& clipPath) const;

private:
    void Record(Op op, const VoiceTable::Voice& voice);

    VoiceTable voices_;
    std::vector<Call> calls_;
    float masterVolume_ = 1;
    bool masterPaused_ = false;
};

}  // namespace Platform
