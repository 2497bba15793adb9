/*
 * Simulates voices in a VoiceTable without making a sound. Start takes a slot, Update moves each
 * position on by elapsed time times pitch, and the other calls look the voice up by id and do
 * nothing, or return a neutral value, when it is not found. Starts, stops and changes of pause go
 * through Record, which stores the clip's interned path, so an entry does not depend on the clip
 * staying alive.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>

namespace Platform {
namespace {
constexpr size_t kMaxCalls = 4096;

// Each clip path once for the whole run: recording every start and stop copies no text,
// and a clip played for the first time in play allocates nothing either (the text goes to
// fixed storage; only past that, to the heap).
std::string_view Interned(const std::string& path) {
    // The views handed out point into this array, so its text is only ever added to, never moved
    // or overwritten.
    static std::array<char, 16384> text{};
    static std::array<std::string_view, 512> names{};
    static size_t used = 0, count = 0;
    for (size_t i = 0; i < count; ++i)
        if (names[i] == path) return names[i];
    // Both the count of names and the characters must still fit. Since both totals only grow, a
    // path that once went to the set below goes there every time.
    if (count < names.size() && used + path.size() <= text.size()) {
        std::copy(path.begin(), path.end(), text.begin() + static_cast<std::ptrdiff_t>(used));
        names[count] = std::string_view(text.data() + used, path.size());
        used += path.size();
        return names[count++];
    }
    // A set never moves its elements, so views of these strings stay valid as it grows.
    static std::set<std::string, std::less<>> more;
    return *more.insert(path).first;
}
}  // namespace

NullAudioBackend::NullAudioBackend(size_t voices) : voices_(voices) {
    // The record's whole room at once: growing it in a frame of play would allocate.
    calls_.reserve(kMaxCalls);
}

VoiceId NullAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    VoiceId id;
    VoiceTable::Voice* v = voices_.Allocate(id);
    // With no free voice the caller gets an empty id, and nothing is recorded.
    if (!v) return {};
    v->active = true;
    v->volume = settings.volume;
    v->pitch = settings.pitch;
    v->loop = settings.loop;
    v->oneShot = settings.oneShot;
    v->length = clip.Length();
    // A start past the end is pulled back to it: 5 seconds into a 2-second clip becomes 2.
    v->position = std::clamp(settings.startTime, 0.0, v->length);
    v->clipName = Interned(clip.AssetPath());
    // Recorded last, because the entry copies the voice's name, volume, pitch and loop flag.
    Record(settings.oneShot ? Op::PlayOneShot : Op::Play, *v);
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (VoiceTable::Voice* v = voices_.Find(voice)) {
        Record(Op::Stop, *v);
        v->active = false;
    }
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    VoiceTable::Voice* v = voices_.Find(voice);
    // Asking for the state the voice is already in leaves no entry, so two pauses in a row are
    // recorded as one.
    if (!v || v->paused == paused) return;
    v->paused = paused;
    Record(paused ? Op::Pause : Op::Resume, *v);
}

// Not recorded in itself, but later entries for this voice show the new volume.
void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (VoiceTable::Voice* v = voices_.Find(voice)) v->volume = volume;
}
void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (VoiceTable::Voice* v = voices_.Find(voice)) v->pitch = pitch;
}
void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (VoiceTable::Voice* v = voices_.Find(voice)) v->loop = loop;
}
void NullAudioBackend::Seek(VoiceId voice, double seconds) {
    if (VoiceTable::Voice* v = voices_.Find(voice)) v->position = std::clamp(seconds, 0.0, v->length);
}
// Rests on Find() giving null for a voice that has ended.
bool NullAudioBackend::IsActive(VoiceId voice) const {
    return voices_.Find(voice) != nullptr;
}
bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const VoiceTable::Voice* v = voices_.Find(voice);
    return v && v->paused;
}
double NullAudioBackend::Position(VoiceId voice) const {
    const VoiceTable::Voice* v = voices_.Find(voice);
    return v ? v->position : 0.0;
}

// A frame of 0.02 seconds at pitch 2 moves a voice on by 0.04 seconds of its clip. A voice that
// reaches its end here leaves no Stop entry; only Stop() writes one.
void NullAudioBackend::Update(float unscaledDelta) {
    if (masterPaused_) return;
    for (auto& v : voices_.Voices())
        if (v.active && !v.paused && !VoiceTable::Advance(v, static_cast<double>(unscaledDelta) * v.pitch))
            v.active = false;
}

size_t NullAudioBackend::ActiveVoiceCount() const {
    return static_cast<size_t>(std::count_if(voices_.Voices().begin(), voices_.Voices().end(),
                                             [](const VoiceTable::Voice& v) { return v.active; }));
}

// A voice at 0.5 under a master volume of 0.5 gives 0.25. Paused voices count too, since only the
// active flag is tested.
float NullAudioBackend::PlayingVolume(const std::string& clipPath) const {
    for (auto& v : voices_.Voices())
        if (v.active && v.clipName == clipPath) return v.volume * masterVolume_;
    return 0.0f;
}

void NullAudioBackend::Record(Op op, const VoiceTable::Voice& v) {
    // At 4096 entries the oldest 2048 go in one step, rather than shifting the whole record for
    // every further call. The size never passes the room reserved in the constructor, so push_back
    // does not reallocate.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(Call{op, v.clipName, v.volume, v.pitch, v.loop});
}

}  // namespace Platform
