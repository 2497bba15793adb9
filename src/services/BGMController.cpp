#include "services/BGMController.h"

#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "save/PlayerPrefKeys.h"
#include "ui/settings/SettingsPanel.h"

namespace Audio {

void BGMController::Reflect(Platform::FieldVisitor& v) {
    v("audioSource", audioSource);
    v("mainBGMClip", mainBGMClip);
    v("BGMClips", BGMClips);
    v("ambianceClips", ambianceClips);
}

void BGMController::Start() {
    _bgmClipIndex = Save::PlayerPrefKeys::GetBGMClipIndex();
    if (_bgmClipIndex < 0) {
        Platform::ErrorOn(*this, std::string("stored playlist position ") + std::to_string(_bgmClipIndex) +
                                     " is not valid; the playlist starts over");
        _bgmClipIndex = 0;
    }
    // What the authored data lacks is said once here; the music then skips it.
    if (!audioSource) Platform::ErrorOn(*this, "no audio source; the game stays silent");
    if (!mainBGMClip) Platform::ErrorOn(*this, "no main clip; the menu starts no music");
    if (BGMClips.empty()) Platform::ErrorOn(*this, "empty playlist; the main clip plays again instead");
    if (ambianceClips.empty()) Platform::ErrorOn(*this, "no ambience clips; runs are silent");
    for (const Platform::AudioClip* clip : BGMClips)
        if (!clip) Platform::ErrorOn(*this, "a playlist entry has no clip; it is silent when its turn comes");
    for (const Platform::AudioClip* clip : ambianceClips)
        if (!clip) Platform::ErrorOn(*this, "an ambience entry has no clip; a run that draws it is silent");

    CheckAudioEnabled();
    Game::EventManager::GameStateChanged.Subscribe(this, &BGMController::OnGameStateChanged);
    UI::Panels::SettingsPanel::OnAudioSettingChanged.Subscribe(this, &BGMController::OnAudioSettingChanged);
    Platform::Services::Mute().MuteChanged.Subscribe(this, &BGMController::OnMuteStateChanged);
}

void BGMController::OnDestroy() {
    Game::EventManager::GameStateChanged.Unsubscribe(this, &BGMController::OnGameStateChanged);
    UI::Panels::SettingsPanel::OnAudioSettingChanged.Unsubscribe(this, &BGMController::OnAudioSettingChanged);
    Platform::Services::Mute().MuteChanged.Unsubscribe(this, &BGMController::OnMuteStateChanged);
}

void BGMController::CheckAudioEnabled() {
    if (!Game::GameManager::IsAudioEnabled() || Platform::Services::Mute().IsMuted()) {
        if (audioSource) audioSource->Pause();
        _bgmTween.Pause();
        _isEnabled = false;
        return;
    }
    // Set first: a clip started below must not start paused.
    _isEnabled = true;
    const Game::GameManager* game = Game::GameManager::Instance();
    const bool inMenu = game && game->CurrentGameState() == Game::GameState::Menu;
    // With the music switched off by the settings asset, turning sound on starts nothing.
    if (!_bgmTween.IsSet() && inMenu && _isActived) {
        PlayBGM(mainBGMClip);
    } else {
        if (audioSource) audioSource->UnPause();
        _bgmTween.Play();
    }
}

void BGMController::OnGameStateChanged(Game::GameState /*oldGameState*/, Game::GameState newGameState) {
    if (!_isActived) return;
    std::function<void()> followUp;
    if (_isEnabled && newGameState == Game::GameState::Gameplay)
        followUp = [this] { PlayAmbiance(); };
    else if (_isEnabled && newGameState == Game::GameState::Menu)
        followUp = [this] { PlayBGM(mainBGMClip); };
    Stop(1, std::move(followUp));
}

void BGMController::OnAudioSettingChanged() {
    CheckAudioEnabled();
}
void BGMController::OnMuteStateChanged(bool /*isMuted*/) {
    CheckAudioEnabled();
}

void BGMController::SetActive(bool isActive) {
    _isActived = isActive;
    if (!isActive) Stop(1);
}

void BGMController::Stop(float duration, std::function<void()> onComplete) {
    _fade.Kill();
    // Cancelled, but still counts as set: sound coming back resumes instead of restarting.
    _bgmTween.Kill();
    afterStop_ = std::move(onComplete);
    FadeTo(0.0f, duration, [this] { EndStop(); });
}

void BGMController::EndStop() {
    if (audioSource) {
        audioSource->Stop();
        audioSource->clip = nullptr;
        audioSource->loop = false;
    }
    // Taken out first: the follow-up may start another stop.
    std::function<void()> next = std::move(afterStop_);
    afterStop_ = nullptr;
    if (next) next();
}

void BGMController::FadeTo(float volume, float duration, std::function<void()> onComplete) {
    _fade = Platform::Tweens::To([this] { return audioSource ? audioSource->volume : 0.0f; },
                                 [this](float v) {
                                     if (audioSource) audioSource->volume = v;
                                 },
                                 volume, duration)
                .SetLink(this);
    if (onComplete) _fade.OnComplete(std::move(onComplete));
}

void BGMController::StartClip(Platform::AudioClip* clip, float volume, float fadeSeconds) {
    // A fade still running (a stop whose follow-up was none) must not cut the new clip.
    _fade.Kill();
    audioSource->volume = 0;
    audioSource->clip = clip;
    audioSource->loop = true;
    audioSource->Play();
    // A hand-over fade can end while sound is off: the next clip then waits, paused.
    if (!_isEnabled) audioSource->Pause();
    FadeTo(volume, fadeSeconds, {});
}

void BGMController::PlayBGM(Platform::AudioClip* clip) {
    if (!audioSource || !clip) return;
    StartClip(clip, kMusicVolume, kMusicFade);
    // A clip too short to hand over 10 s before its end hands over at its end.
    const float length = clip->Length();
    SetFollowingBGM(length > kMusicFade ? length - kMusicFade : length);
}

void BGMController::SetFollowingBGM(float delay) {
    _bgmTween.Kill();
    _bgmTween = Platform::DelayedCall(delay, [this] { HandOver(); });
    _bgmTween.SetLink(this);
    if (!_isEnabled) _bgmTween.Pause();
}

void BGMController::HandOver() {
    // The clip is chosen when the fade ends, after the position moved on below.
    Stop(kMusicFade,
         [this] { PlayBGM(BGMClips.empty() ? mainBGMClip : BGMClips[static_cast<size_t>(_bgmClipIndex)]); });
    ++_bgmClipIndex;
    if (_bgmClipIndex >= static_cast<int>(BGMClips.size())) _bgmClipIndex = 0;
    Save::PlayerPrefKeys::SetBGMClipIndex(_bgmClipIndex);
}

void BGMController::PlayAmbiance() {
    if (!audioSource || ambianceClips.empty()) return;
    Platform::AudioClip* clip = ambianceClips[static_cast<size_t>(
        Platform::Random::Range(0, static_cast<int>(ambianceClips.size())))];
    if (!clip) return;
    StartClip(clip, kAmbianceVolume, kAmbianceFade);
}

}  // namespace Audio
