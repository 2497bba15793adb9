/*
 * Plays clips by mixing a table of voices into the device's float buffer. Start decodes a clip, or
 * opens it as the one music stream, and fills a voice; the setters then change that voice's fields
 * under the mutex, and Mix reads them on the device's thread at its next buffer. A voice that runs
 * out is only marked inactive there. Update has to run regularly on the game's thread: it follows
 * the stream, notices its end, and takes the samples back from finished voices. Calls into the
 * mixer for the stream are made with the mutex released.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceTable.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Platform {

namespace {

// While it lives, what the sound drivers print to standard error goes nowhere: a machine
// without a sound device would otherwise fill the terminal with a dozen lines of driver
// complaints, where one line of ours says it all. Our own log is not written meanwhile.
class QuietDriverOutput {
public:
    // Works on the file descriptor, not on the stderr object, so text that libraries write
    // straight to descriptor 2 is caught too. If dup fails, nothing is redirected, and saved_
    // stays negative so that the destructor has nothing to undo.
    QuietDriverOutput() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
#endif
    }
    ~QuietDriverOutput() {
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ < 0) return;
        // Flushed while the sink is still in place, so text buffered in the meantime does not
        // appear once the terminal is back.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietDriverOutput(const QuietDriverOutput&) = delete;
    QuietDriverOutput& operator=(const QuietDriverOutput&) = delete;

private:
    int saved_ = -1;
};

void WarnNoSound(const std::string& why) {
    Log::Warning("no sound device, the game runs without sound (" + why + ")");
}

}  // namespace

struct SdlAudioBackend::Impl {
    explicit Impl(size_t voiceCount) : voices(voiceCount) {}

    // Shared with the device's thread, which mixes under this lock; the game's side holds
    // it only to read or change a few fields.
    mutable std::mutex mutex;
    VoiceTable voices;
    float masterVolume = 1;
    bool masterPaused = false;
    int sampleRate = 0;
    int channels = 0;
    // True only when Open started SDL's audio itself; if it was already running, whoever started
    // it keeps it.
    bool ownsSubsystem = false;

    // The one stream SDL_mixer plays (its "music"): a long clip read from the assets while
    // it plays. Only the game's thread touches it, and never while holding `mutex`: the
    // mixer's calls take the device's lock, which the mixing callback holds while it waits
    // for `mutex`.
    struct Stream {
        Mix_Music* music = nullptr;
        VoiceId voice;
        bool looping = false;  // as the mixer was last told
        double lastPosition = 0;
    } stream;

    // SDL counts in bytes and Mix in floats: 8192 bytes are 2048 samples, or 1024 stereo frames.
    static void SDLCALL MixCallback(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float)));
    }

    // Adds every playing voice to what the mixer has already put in the buffer, the music stream
    // included, then clamps the sum. While the master is paused the buffer is left as it came.
    void Mix(float* out, int samples) {
        std::lock_guard lock(mutex);
        if (masterPaused || channels <= 0) return;
        const int frames = samples / channels;
        const double rate = sampleRate;
        for (auto& v : voices.Voices()) {
            // A streamed voice is active but has no samples here, so it is skipped; the mixer
            // plays it.
            if (!v.active || v.paused || !v.samples || v.samples->frames == 0) continue;
            const AudioClip::Samples& clip = *v.samples;
            const float gain = v.volume * masterVolume;
            // Clip seconds per output frame. At 48000 Hz and pitch 2 this is 1/24000 s, two clip
            // frames for each one played. A negative pitch counts as 0 and holds the voice in
            // place.
            const double step = std::max(0.0f, v.pitch) / rate;
            const int64_t last = clip.frames - 1;
            for (int f = 0; f < frames; ++f) {
                const double at = v.position * rate;
                // The position is in seconds, so rounding could land it just past the last frame;
                // the clamp keeps the read inside the data.
                const int64_t i0 = std::min(static_cast<int64_t>(at), last);
                int64_t i1 = i0 + 1;
                // After the last frame a looping voice blends towards frame 0, which avoids a
                // click at the seam; a voice that plays once holds its last frame.
                if (i1 > last) i1 = v.loop ? 0 : last;
                const float t = static_cast<float>(at - static_cast<double>(i0));
                const float* a = &clip.data[static_cast<size_t>(i0 * clip.channels)];
                const float* b = &clip.data[static_cast<size_t>(i1 * clip.channels)];
                float* o = out + static_cast<ptrdiff_t>(f) * channels;
                // Linear blend between two neighbouring frames. At frame position 10.25, t is
                // 0.25, so samples of 0.2 and 0.6 give 0.3 before gain. Indexing by the device's
                // channel count works because Decode stores clips in that layout.
                for (int c = 0; c < channels; ++c) o[c] += (a[c] + (b[c] - a[c]) * t) * gain;
                if (!VoiceTable::Advance(v, step)) {
                    // Only the flag changes on this thread; the voice keeps its samples until
                    // Update or a new sound takes them.
                    v.active = false;
                    break;
                }
            }
        }
        // Several loud voices can add up past full scale, so the limit is applied once to the sum
        // and not to each voice.
        for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

    // The clip's samples in the device's layout, decoded on first use. A clip the decoder
    // cannot read is reported once and keeps an empty set, so it stays silent.
    std::shared_ptr<const AudioClip::Samples> Decode(const AudioClip& clip) {
        // Samples cached for another rate or channel count do not fit this device and are decoded
        // again.
        if (auto cached = clip.DecodedSamples();
            cached && cached->sampleRate == sampleRate && cached->channels == channels)
            return cached;
        auto samples = std::make_shared<AudioClip::Samples>();
        samples->sampleRate = sampleRate;
        samples->channels = channels;
        std::string reread;
        if (clip.IsStreamed()) {
            // A second long clip while the stream is taken: decoded whole, as short ones are.
            std::string problem;
            if (auto whole = AssetCache::Source().Read(clip.StreamPath(), &problem))
                reread = std::move(*whole);
            else
                Log::Error("sound '" + clip.AssetPath() + "': assets/" + clip.StreamPath() + ": " + problem);
        }
        const std::string& bytes = clip.IsStreamed() ? reread : clip.EncodedBytes();
        SDL_RWops* rw =
            bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The mixer converts to the opened device's format, which Open has checked to be float, so
        // the chunk can be copied as floats below. The 1 makes this call close rw, whether it
        // succeeds or not.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk) {
            const size_t count = chunk->alen / sizeof(float);
            // Cuts off an incomplete last frame: 7 floats in stereo become 6, which is 3 frames.
            samples->data.resize(count - count % static_cast<size_t>(channels));
            std::memcpy(samples->data.data(), chunk->abuf, samples->data.size() * sizeof(float));
            samples->frames = static_cast<int64_t>(samples->data.size() / static_cast<size_t>(channels));
            Mix_FreeChunk(chunk);
        } else {
            Log::Error("sound '" + clip.AssetPath() + "' could not be decoded: " + SDL_GetError());
        }
        // An empty set is stored as well, which is why a broken clip is decoded and reported once.
        // The whole decode of a streamed clip is not stored, so its memory goes when the last
        // voice using it lets go.
        if (!clip.IsStreamed()) clip.SetDecodedSamples(samples);
        return samples;
    }

    // The music check comes first, so that with no stream running an empty id does not match the
    // empty stream.voice.
    bool IsStream(VoiceId voice) const { return stream.music && voice == stream.voice; }

    // Copies the volume out under the lock and calls the mixer after releasing it. Volume 0.5 with
    // master 0.5 gives 0.25, or 32 of the mixer's 128 steps. A voice that is gone counts as
    // silent.
    void ApplyStreamVolume() {
        float volume = 0;
        {
            std::lock_guard lock(mutex);
            if (const VoiceTable::Voice* v = voices.Find(stream.voice)) volume = v->volume * masterVolume;
        }
        Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }

    // The mixer has one pause switch for the stream, so the voice's own pause and the master pause
    // are joined here; it resumes only when both are off.
    void ApplyStreamPause() {
        bool paused = true;
        {
            std::lock_guard lock(mutex);
            if (const VoiceTable::Voice* v = voices.Find(stream.voice)) paused = v->paused || masterPaused;
        }
        if (paused)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
    }

    // Stops the music before freeing it, then retires its voice, and clears the record last
    // because the voice is found through stream.voice. Does nothing without a stream, so the
    // destructor can call it unconditionally.
    void EndStream() {
        if (!stream.music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(stream.music);
        {
            std::lock_guard lock(mutex);
            if (VoiceTable::Voice* v = voices.Find(stream.voice)) v->active = false;
        }
        stream = Stream{};
    }

    // The clip streamed from the assets, or no voice (reported) when it cannot be.
    VoiceId StartStream(const AudioClip& clip, const VoiceSettings& settings) {
        std::string problem;
        AssetStream source = AssetCache::Source().OpenStream(clip.StreamPath(), &problem);
        if (!source) {
            Log::Error("sound '" + clip.AssetPath() + "': assets/" + clip.StreamPath() + ": " + problem);
            return {};
        }
        // The mixer takes over the released source and closes it together with the music.
        Mix_Music* music = Mix_LoadMUS_RW(source.release(), 1);
        if (!music) {
            Log::Error("sound '" + clip.AssetPath() + "' cannot be streamed: " + Mix_GetError());
            return {};
        }
        VoiceId id;
        double start = 0;
        {
            // The voice gets no samples, which keeps Mix away from it; it holds the settings and
            // the position that the other methods read.
            std::lock_guard lock(mutex);
            VoiceTable::Voice* v = voices.Allocate(id);
            if (v) {
                v->volume = settings.volume;
                v->pitch = settings.pitch;
                v->loop = settings.loop;
                v->oneShot = settings.oneShot;
                v->length = clip.Length();
                v->position = start = std::clamp(settings.startTime, 0.0, v->length);
                v->active = true;
            }
        }
        if (!id) {
            Mix_FreeMusic(music);
            Log::Warning("sound '" + clip.AssetPath() + "' dropped: every voice is busy");
            return {};
        }
        // Has to be filled in before the calls below, since they find the voice through
        // stream.voice and EndStream frees stream.music.
        stream = Stream{music, id, settings.loop, start};
        ApplyStreamVolume();
        if (Mix_PlayMusic(music, settings.loop ? -1 : 0) != 0) {
            Log::Error("sound '" + clip.AssetPath() + "' cannot be streamed: " + Mix_GetError());
            EndStream();
            return {};
        }
        // Seeking acts on music that is already playing, so it comes after the start.
        if (start > 0) Mix_SetMusicPosition(start);
        // Music starts unpaused, so a master pause already in force has to be applied to it now.
        ApplyStreamPause();
        return id;
    }

    // Once a frame: the stream's position, its end, and a loop switched on or off while
    // it plays (the mixer fixes the loop count when it starts).
    void UpdateStream() {
        if (!stream.music) return;
        bool loop = false;
        bool alive = false;
        {
            std::lock_guard lock(mutex);
            if (const VoiceTable::Voice* v = voices.Find(stream.voice)) {
                alive = true;
                loop = v->loop;
            }
        }
        // Paused music still counts as playing, so a pause does not end the stream.
        const bool playing = Mix_PlayingMusic() != 0;
        const double position = std::max(0.0, Mix_GetMusicPosition(stream.music));
        // A jump back of more than a quarter second means the music started over: from 10.0 to 0.1
        // counts, from 10.0 to 9.9 does not.
        const bool wrapped = position + 0.25 < stream.lastPosition;
        // Ends the stream when its voice is gone, when the music has run out without a loop, or
        // when music the mixer is still looping starts over after the loop was switched off.
        if (!alive || (!playing && !loop) || (wrapped && !loop)) {
            EndStream();
            return;
        }
        // The loop was switched on after the mixer had started the music for a single pass, so it
        // is started again, now without end.
        if (!playing) {
            Mix_PlayMusic(stream.music, -1);
            stream.looping = true;
        }
        stream.lastPosition = position;
        // Locked only now, after the last mixer call of this update.
        std::lock_guard lock(mutex);
        if (VoiceTable::Voice* v = voices.Find(stream.voice)) v->position = std::min(position, v->length);
    }
};

// Each failure undoes just the steps that had succeeded, in reverse order. The quiet scope closes
// before anything is logged, because the log would be swallowed too.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int voiceCount) {
    auto impl = std::make_unique<Impl>(static_cast<size_t>(std::max(voiceCount, 1)));
    std::string problem;
    std::string oggProblem;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    {
        const QuietDriverOutput quiet;
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
                problem = std::string("the audio system did not start: ") + SDL_GetError();
            else
                impl->ownsSubsystem = true;
        }
        if (problem.empty()) {
            // OGG support may come from a plug-in library; WAV always works.
            if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) oggProblem = Mix_GetError();
            if (Mix_OpenAudio(48000, AUDIO_F32SYS, 2, 1024) != 0) {
                problem = std::string("the output device did not open: ") + Mix_GetError();
            } else {
                // The device may settle on another rate or channel count than was asked for; the
                // values read back here are the ones Decode and Mix use.
                Mix_QuerySpec(&rate, &format, &channels);
                if (format != AUDIO_F32SYS || channels <= 0 || rate <= 0) {
                    problem = "the output device does not take float samples";
                    Mix_CloseAudio();
                }
            }
            if (!problem.empty()) Mix_Quit();
        }
        if (!problem.empty() && impl->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!problem.empty()) {
        WarnNoSound(problem);
        return nullptr;
    }
    if (!oggProblem.empty()) Log::Warning("OGG sounds may not decode: " + oggProblem);
    // Set before the callback is installed, since the device's thread reads both from its first
    // buffer on.
    impl->sampleRate = rate;
    impl->channels = channels;
    Mix_AllocateChannels(0);
    // The callback keeps a bare pointer to the Impl. Moving the unique_ptr below does not move the
    // object, so the pointer holds until the destructor removes the callback.
    Mix_SetPostMix(&Impl::MixCallback, impl.get());
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The stream ends while the device is still open, and the callback is removed before impl_ is
    // destroyed, so no buffer is mixed from a dead Impl.
    impl_->EndStream();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    if (clip.IsStreamed() && !impl_->stream.music) return impl_->StartStream(clip, settings);
    // Decoding can take long, so it is done before the lock; the device's thread would otherwise
    // wait for it.
    auto samples = impl_->Decode(clip);
    // An empty or unreadable clip takes no voice.
    if (samples->frames == 0) return {};
    std::lock_guard lock(impl_->mutex);
    VoiceId id;
    VoiceTable::Voice* v = impl_->voices.Allocate(id);
    if (!v) {
        Log::Warning("sound '" + clip.AssetPath() + "' dropped: every voice is busy");
        return {};
    }
    v->volume = settings.volume;
    v->pitch = settings.pitch;
    v->loop = settings.loop;
    v->oneShot = settings.oneShot;
    v->length = static_cast<double>(samples->frames) / samples->sampleRate;
    // A start time outside the clip is pulled to its nearest end.
    v->position = std::clamp(settings.startTime, 0.0, v->length);
    v->samples = std::move(samples);
    v->active = true;
    return id;
}

// A mixed voice keeps its samples until Update collects them; a stream is closed at once.
void SdlAudioBackend::Stop(VoiceId voice) {
    if (impl_->IsStream(voice)) return impl_->EndStream();
    std::lock_guard lock(impl_->mutex);
    if (VoiceTable::Voice* v = impl_->voices.Find(voice)) v->active = false;
}
// The lock is released before the stream is told, as in SetVolume and the two master setters,
// because ApplyStreamPause takes the same mutex again and calls the mixer.
void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    {
        std::lock_guard lock(impl_->mutex);
        if (VoiceTable::Voice* v = impl_->voices.Find(voice)) v->paused = paused;
    }
    if (impl_->IsStream(voice)) impl_->ApplyStreamPause();
}
void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    {
        std::lock_guard lock(impl_->mutex);
        if (VoiceTable::Voice* v = impl_->voices.Find(voice)) v->volume = volume;
    }
    if (impl_->IsStream(voice)) impl_->ApplyStreamVolume();
}
void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(impl_->mutex);
    if (VoiceTable::Voice* v = impl_->voices.Find(voice)) v->pitch = pitch;
}
// For a mixed voice this counts from the next buffer; for the stream, UpdateStream compares it
// with what the mixer is doing.
void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(impl_->mutex);
    if (VoiceTable::Voice* v = impl_->voices.Find(voice)) v->loop = loop;
}
void SdlAudioBackend::Seek(VoiceId voice, double seconds) {
    // Stays -1 when the voice is not found; a found voice gives 0 or more after the clamp.
    double at = -1;
    {
        std::lock_guard lock(impl_->mutex);
        if (VoiceTable::Voice* v = impl_->voices.Find(voice))
            at = v->position = std::clamp(seconds, 0.0, v->length);
    }
    // lastPosition moves along with the seek, or UpdateStream would take a seek backwards for the
    // music starting over.
    if (impl_->IsStream(voice) && at >= 0 && Mix_SetMusicPosition(at) == 0) impl_->stream.lastPosition = at;
}
bool SdlAudioBackend::IsActive(VoiceId voice) const {
    std::lock_guard lock(impl_->mutex);
    // Find returns only active voices, so a stale id and a finished voice both give false; a
    // paused voice is still active.
    return impl_->voices.Find(voice) != nullptr;
}
bool SdlAudioBackend::IsPaused(VoiceId voice) const {
    std::lock_guard lock(impl_->mutex);
    const VoiceTable::Voice* v = impl_->voices.Find(voice);
    return v && v->paused;
}
double SdlAudioBackend::Position(VoiceId voice) const {
    std::lock_guard lock(impl_->mutex);
    const VoiceTable::Voice* v = impl_->voices.Find(voice);
    return v ? v->position : 0.0;
}
void SdlAudioBackend::SetMasterVolume(float volume) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->masterVolume = volume;
    }
    if (impl_->stream.music) impl_->ApplyStreamVolume();
}
void SdlAudioBackend::SetMasterPaused(bool paused) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->masterPaused = paused;
    }
    if (impl_->stream.music) impl_->ApplyStreamPause();
}

void SdlAudioBackend::Update(float) {
    impl_->UpdateStream();
    // Finished voices give their samples back here rather than on the device's thread,
    // so the last reference to a clip's samples is never dropped while mixing.
    std::array<std::shared_ptr<const AudioClip::Samples>, 64> released;
    size_t n = 0;
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& v : impl_->voices.Voices())
            if (!v.active && v.samples && n < released.size()) released[n++] = std::move(v.samples);
    }
}

int SdlAudioBackend::SampleRate() const {
    return impl_->sampleRate;
}
int SdlAudioBackend::Channels() const {
    return impl_->channels;
}

}  // namespace Platform
