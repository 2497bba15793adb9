/*
 * Plays short sound effects on request, using one audio source per entry of the sound table. Awake
 * builds the sources and their start times, and Start works out whether sound is allowed and
 * listens for changes to that. Setting and mute events only refresh the cached _enabled flag,
 * which RequestAudio tests on each call together with _canPlay and the entry's window. Button
 * clicks take the same path as any other request.
 */
#include "services/AudioController.h"

#include "game/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "services/BGMController.h"
#include "ui/ExtensionMethod.h"
#include "ui/settings/SettingsPanel.h"

namespace Audio {

void AudioController::Reflect(Platform::FieldVisitor& v) {
    v("testAudioSource", testAudioSource);
    v("bgmController", bgmController);
    v("audioInfoData", audioInfoData);
}

void AudioController::Awake() {
    instance_ = this;
    if (!_canPlay) {
        Node().SetActive(false);
        return;
    }
    if (!audioInfoData) {
        Platform::ErrorOn(*this, "no sound table; effects stay silent");
    } else {
        const double now = Platform::Time::Now();
        for (auto& [type, info] : audioInfoData->audioInfos) {
            if (!info.audioClip)
                Platform::Log::Error(audioInfoData->AssetPath() + ": the entry for " +
                                     Platform::EnumName(type) + " has no clip; it stays silent");
            // Pitch belongs to the source, as PlayOneShot takes only a clip and a volume scale, so
            // types with different pitches need sources of their own.
            auto* source = Node().AddComponent<Platform::AudioSource>();
            source->playOnAwake = false;
            source->volume = info.volume;
            source->pitch = info.pitch;
            _audioSources[type] = source;
            // From the start, so a type with a window waits that long before its first sound.
            _lastPlayedTimes[type] = now;
        }
    }
    UI::Panels::ExtensionMethod::OnButtonClicked.Subscribe(this, &AudioController::OnButtonClicked);
}

void AudioController::Start() {
    CheckAudioEnabled();
    UI::Panels::SettingsPanel::OnAudioSettingChanged.Subscribe(this, &AudioController::OnAudioSettingChanged);
    Platform::Services::Mute().MuteChanged.Subscribe(this, &AudioController::OnMuteStateChanged);
}

void AudioController::OnDestroy() {
    UI::Panels::ExtensionMethod::OnButtonClicked.Unsubscribe(this, &AudioController::OnButtonClicked);
    UI::Panels::SettingsPanel::OnAudioSettingChanged.Unsubscribe(this,
                                                                 &AudioController::OnAudioSettingChanged);
    Platform::Services::Mute().MuteChanged.Unsubscribe(this, &AudioController::OnMuteStateChanged);
    // A newer controller may already have put itself here, and its registration must survive this
    // one's end.
    if (instance_ == this) instance_ = nullptr;
}

void AudioController::CheckAudioEnabled() {
    _enabled = Game::GameManager::IsAudioEnabled() && !Platform::Services::Mute().IsMuted();
}

void AudioController::OnButtonClicked() {
    RequestAudio(AudioType::ButtonClick);
}
void AudioController::OnAudioSettingChanged() {
    CheckAudioEnabled();
}
void AudioController::OnMuteStateChanged(bool /*isMuted*/) {
    CheckAudioEnabled();
}

void AudioController::RequestAudio(AudioType audioType) {
    if (!_enabled || !_canPlay || !audioInfoData) return;
    const AudioInfoData::AudioClipInfo* info = audioInfoData->audioInfos.Get(audioType);
    if (!info) return;
    auto source = _audioSources.find(audioType);
    auto last = _lastPlayedTimes.find(audioType);
    // Entries added to the table after start have no player.
    if (source == _audioSources.end() || last == _lastPlayedTimes.end()) return;
    const double now = Platform::Time::Now();
    // With a window of 0.5 and a last playback at 10.0, a request at 10.3 or exactly 10.5 is
    // refused and one at 10.6 passes. A refused request leaves the stored time alone, so repeated
    // requests do not extend the wait.
    if (info->window > 0 && static_cast<double>(info->window) >= now - last->second) return;
    last->second = now;
    if (!info->audioClip) return;
    // The source has carried the volume since Awake and the scale applies it again, so 0.5 is
    // heard as 0.25. Clip, scale and window are read from the table on each request, while the
    // source keeps the volume and pitch it was given in Awake.
    source->second->PlayOneShot(info->audioClip, info->volume);
}

// Blocks later requests only; a sound already started is not stopped here.
void AudioController::Disable() {
    _canPlay = false;
}

// Leaves the effects alone: the music fades out and ignores later state changes, while
// RequestAudio works as before.
void AudioController::DisableBGM() {
    if (bgmController) bgmController->SetActive(false);
}

// Skips the sound setting, the mute state and the window, so a clip can be tried at any time.
void AudioController::AudioTest(AudioType type) {
    const AudioInfoData::AudioClipInfo* info = audioInfoData ? audioInfoData->audioInfos.Get(type) : nullptr;
    if (!info || !info->audioClip) {
        Platform::Log::Error(std::string("AudioTest: no clip in the sound table for ") +
                             Platform::EnumName(type));
        return;
    }
    if (!testAudioSource) {
        Platform::ErrorOn(*this, "AudioTest: has no testAudioSource");
        return;
    }
    testAudioSource->volume = info->volume;
    testAudioSource->pitch = info->pitch;
    testAudioSource->PlayOneShot(info->audioClip, info->volume);
}

// Uses find because operator[] would insert a null source for an unknown type.
Platform::AudioSource* AudioController::AudioSourceFor(AudioType type) const {
    auto it = _audioSources.find(type);
    return it == _audioSources.end() ? nullptr : it->second;
}

}  // namespace Audio
