#pragma once
// The fixed set of voices a backend plays with: slots reused under a generation count, so
// a stale VoiceId never reaches a voice that has since been given to another sound.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class VoiceTable {
public:
    struct Voice {
        uint32_t generation = 0;
        bool active = false;
        bool paused = false;
        bool loop = false;
        bool oneShot = false;
        float volume = 1;
        float pitch = 1;
        double position = 0;                                // seconds into the clip
        double length = 0;                                  // seconds
        std::string_view clipName;                          // kept by whoever starts the voice
        std::shared_ptr<const AudioClip::Samples> samples;  // device backend only
    };

    explicit VoiceTable(size_t count);

    // A free slot, or null when all are busy. The voice comes back inactive and reset.
    Voice* Allocate(VoiceId& id);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    std::vector<Voice>& Voices() { return voices_; }
    const std::vector<Voice>& Voices() const { return voices_; }
    VoiceId IdOf(const Voice& voice) const;

    // Moves a voice on by `seconds` of clip time; false once a voice that does not loop has
    // reached its end.
    static bool Advance(Voice& voice, double seconds);

private:
    std::vector<Voice> voices_;
    uint32_t nextGeneration_ = 0;
};

}  // namespace Platform
