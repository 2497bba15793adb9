/*
 * Drives the backend voices of one node: main_ for Play() and a list for the one-shots. Voice ids
 * count only in the backend epoch they were started in, so calls reach the backend through
 * CurrentBackend(), while Play and PlayOneShot first drop stale ids and adopt the new epoch.
 * Changes to the public fields reach sounding voices in LateUpdate, where Apply compares them with
 * the values last applied and Prune then forgets finished one-shots.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

#include <algorithm>

namespace Platform {

namespace {
// The public fields keep whatever was written to them; only the value handed to the backend is
// limited.
float ClampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float ClampPitch(float p) {
    return std::clamp(p, 0.0f, 3.0f);
}
}  // namespace

void AudioSource::Reflect(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
}

AudioBackend* AudioSource::CurrentBackend() const {
    AudioSystem& system = AudioSystem::Get();
    // Voices of a backend that has since been replaced are gone.
    if (epoch_ != system.BackendEpoch()) return nullptr;
    return &system.Backend();
}

void AudioSource::Play() {
    AudioSystem& system = AudioSystem::Get();
    // Ids of a replaced backend must not reach the new one, where they could name someone else's
    // voice. epoch_ starts at 0 and the system's count above it, so the first start also comes
    // through here.
    if (epoch_ != system.BackendEpoch()) {
        main_ = {};
        oneShots_.clear();
        epoch_ = system.BackendEpoch();
    }
    AudioBackend& backend = system.Backend();
    if (main_) backend.Stop(main_);
    main_ = {};
    // Play() lifts the pause of the whole source. One-shots still held must resume here, since
    // UnPause() returns at once when paused_ is false.
    if (paused_) {
        paused_ = false;
        for (auto& s : oneShots_) backend.SetPaused(s.voice, false);
    }
    // A position from SetTime() serves one Play() only, and is used up even when there is no clip.
    const float from = startTime_;
    startTime_ = 0;
    if (!clip) {
        ErrorOn(*this, "Play() without a clip");
        return;
    }
    VoiceSettings settings;
    settings.volume = ClampVolume(volume);
    settings.pitch = ClampPitch(pitch);
    settings.loop = loop;
    settings.startTime = from;
    main_ = backend.Start(*clip, settings);
    // The raw fields are remembered, not the clamped ones, because Apply() compares against the
    // raw fields.
    appliedVolume_ = volume;
    appliedPitch_ = pitch;
    appliedLoop_ = loop;
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        ErrorOn(*this, "PlayOneShot() without a clip");
        return;
    }
    AudioSystem& system = AudioSystem::Get();
    if (epoch_ != system.BackendEpoch()) {
        main_ = {};
        oneShots_.clear();
        epoch_ = system.BackendEpoch();
    }
    // Finished one-shots go first, so their room in the list is used again before it has to grow.
    Prune();
    VoiceSettings settings;
    // The product is clamped, not its factors: volume 0.5 with scale 3 gives 1.5 and plays at 1.
    settings.volume = ClampVolume(volume * volumeScale);
    settings.pitch = ClampPitch(pitch);
    settings.oneShot = true;
    const VoiceId id = system.Backend().Start(*oneShotClip, settings);
    if (id) oneShots_.push_back(OneShot{id, volumeScale});
}

void AudioSource::Pause() {
    paused_ = true;
    if (AudioBackend* backend = CurrentBackend()) {
        if (main_) backend->SetPaused(main_, true);
        for (auto& s : oneShots_) backend->SetPaused(s.voice, true);
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioBackend* backend = CurrentBackend()) {
        if (main_) backend->SetPaused(main_, false);
        for (auto& s : oneShots_) backend->SetPaused(s.voice, false);
    }
}

// The source's own state is reset even when its backend has been replaced. A position waiting from
// SetTime() is dropped as well.
void AudioSource::Stop() {
    if (AudioBackend* backend = CurrentBackend()) {
        if (main_) backend->Stop(main_);
        for (auto& s : oneShots_) backend->Stop(s.voice);
    }
    main_ = {};
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioBackend* backend = CurrentBackend();
    return backend && main_ && !paused_ && backend->IsActive(main_);
}

// Without an active voice this is the position the next Play() will start from, so it reads 0 once
// a clip has run out.
float AudioSource::Time() const {
    AudioBackend* backend = CurrentBackend();
    if (backend && main_ && backend->IsActive(main_)) return static_cast<float>(backend->Position(main_));
    return startTime_;
}

// Moves the sounding voice, or keeps the position for the next Play() when there is none.
void AudioSource::SetTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    AudioBackend* backend = CurrentBackend();
    if (backend && main_ && backend->IsActive(main_))
        backend->Seek(main_, seconds);
    else
        startTime_ = seconds;
}

size_t AudioSource::OneShotCount() const {
    AudioBackend* backend = CurrentBackend();
    if (!backend) return 0;
    return static_cast<size_t>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                             [&](const OneShot& s) { return backend->IsActive(s.voice); }));
}

void AudioSource::Prune() {
    AudioBackend* backend = CurrentBackend();
    if (!backend) return;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend->IsActive(s.voice); });
}

void AudioSource::Apply() {
    AudioBackend* backend = CurrentBackend();
    if (!backend) return;
    if (volume != appliedVolume_) {
        appliedVolume_ = volume;
        if (main_) backend->SetVolume(main_, ClampVolume(volume));
        // Each one-shot keeps its own scale under the new volume: 0.5 with scale 0.8 gives 0.4.
        for (auto& s : oneShots_) backend->SetVolume(s.voice, ClampVolume(volume * s.scale));
    }
    if (pitch != appliedPitch_) {
        appliedPitch_ = pitch;
        if (main_) backend->SetPitch(main_, ClampPitch(pitch));
        for (auto& s : oneShots_) backend->SetPitch(s.voice, ClampPitch(pitch));
    }
    // Looping concerns the main voice alone; one-shots start without it.
    if (loop != appliedLoop_) {
        appliedLoop_ = loop;
        if (main_) backend->SetLoop(main_, loop);
    }
}

void AudioSource::OnEnable() {
    // Room is made once. Stop() clears the list but leaves its capacity, so enabling the source
    // again does not reserve anew.
    if (oneShots_.capacity() == 0) oneShots_.reserve(8);
    // Testing the clip here keeps a source that has none from reporting Play()'s error each time
    // it is enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    Apply();
    Prune();
}

}  // namespace Platform
