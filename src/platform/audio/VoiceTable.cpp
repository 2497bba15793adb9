/*
 * Hands out voice slots and steps their playing positions. Allocate stamps a slot with a new
 * generation, and Find accepts an id only while that generation is current and the voice active.
 * The table does no locking of its own.
 */
#include "platform/audio/VoiceTable.h"

#include <cmath>

namespace Platform {

VoiceTable::VoiceTable(size_t count) : voices_(count) {}

VoiceTable::Voice* VoiceTable::Allocate(VoiceId& id) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.active) continue;
        // Field by field, so the name keeps its buffer from one sound to the next.
        v.paused = v.loop = v.oneShot = false;
        v.volume = v.pitch = 1;
        v.position = v.length = 0;
        v.clipName = {};
        v.samples.reset();
        // Zero is skipped when the counter wraps, as it marks a slot never handed out.
        if (++nextGeneration_ == 0) ++nextGeneration_;
        v.generation = nextGeneration_;
        id = VoiceId{static_cast<uint32_t>(i), v.generation};
        return &v;
    }
    id = VoiceId{};
    return nullptr;
}

VoiceTable::Voice* VoiceTable::Find(VoiceId id) {
    if (!id || id.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[id.slot];
    return v.generation == id.generation && v.active ? &v : nullptr;
}

const VoiceTable::Voice* VoiceTable::Find(VoiceId id) const {
    return const_cast<VoiceTable*>(this)->Find(id);
}

// The slot is a pointer difference, so the voice must be an element of this table.
VoiceId VoiceTable::IdOf(const Voice& voice) const {
    return VoiceId{static_cast<uint32_t>(&voice - voices_.data()), voice.generation};
}

bool VoiceTable::Advance(Voice& voice, double seconds) {
    voice.position += seconds;
    if (voice.position < voice.length) return true;
    if (voice.loop && voice.length > 0) {
        // Keeps the overshoot: 2.2 s in a 2 s loop continues at 0.2.
        voice.position = std::fmod(voice.position, voice.length);
        return true;
    }
    voice.position = voice.length;
    return false;
}

}  // namespace Platform
