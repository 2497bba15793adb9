#pragma once
// The game's music on one looping player. The menu starts a main clip that fades in
// slowly; shortly before a clip ends it fades out and the playlist moves on, its place
// remembered across restarts. A run gets a quiet ambience loop instead, and every state
// change first fades whatever plays to silence over a second. The music pauses while the
// sound setting is off or the device is muted.
#include "game/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace Platform {
class AudioClip;
class AudioSource;
}  // namespace Platform

namespace Audio {

class BGMController : public Platform::Component {
public:
    // The one player used for all music; default none (silent).
    Platform::Ref<Platform::AudioSource> audioSource;
    // Started whenever the menu opens; default none.
    Platform::AudioClip* mainBGMClip = nullptr;
    // The playlist that follows the main clip, each handing over 10 s before its end; default empty.
    std::vector<Platform::AudioClip*> BGMClips;
    // Loops for the run, one drawn at random each time; default empty.
    std::vector<Platform::AudioClip*> ambianceClips;

    // Volumes the music and the ambience fade in to.
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kAmbianceVolume = 0.1f;
    // Fade-in and fade-out of a music clip, and how long before its end it hands over.
    static constexpr float kMusicFade = 10.0f;
    static constexpr float kAmbianceFade = 5.0f;

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Fades the player out over `duration` seconds, then stops it and calls `onComplete`.
    void Stop(float duration = 1, std::function<void()> onComplete = {});
    // false switches the music off (it then ignores state changes) and fades it out.
    void SetActive(bool isActive);

    bool IsActived() const { return _isActived; }
    bool IsSoundEnabled() const { return _isEnabled; }
    int BGMClipIndex() const { return _bgmClipIndex; }

private:
    void PlayBGM(Platform::AudioClip* clip);
    void SetFollowingBGM(float delay);
    void HandOver();
    void PlayAmbiance();
    void CheckAudioEnabled();
    // Starts a clip from silence and fades it in, paused if sound is off meanwhile.
    void StartClip(Platform::AudioClip* clip, float volume, float fadeSeconds);
    void FadeTo(float volume, float duration, std::function<void()> onComplete);
    // The end of a stop's fade: silence, then the follow-up it was given.
    void EndStop();

    void OnGameStateChanged(Game::GameState oldGameState, Game::GameState newGameState);
    void OnAudioSettingChanged();
    void OnMuteStateChanged(bool isMuted);

    bool _isEnabled = false;
    int _bgmClipIndex = 0;
    Platform::DelayedCall _bgmTween;
    bool _isActived = true;
    Platform::Tween _fade;
    // What the running stop calls when its fade ends; kept here rather than in the fade's
    // callback, which would then be too large to store without an allocation.
    std::function<void()> afterStop_;
};
SR_DECLARE_COMPONENT(BGMController);

}  // namespace Audio
