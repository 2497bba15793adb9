#pragma once
// Sound tests: a device mute switch the test flips, the recording audio backend, clips of
// any length made in memory, and the game manager that owns the state the music follows.
#include "game/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/AssetCache.h"
#include "platform/services/FakeDeviceMute.h"
#include "support/GameFixture.h"
#include "ui/settings/SettingsPanel.h"

#include <algorithm>
#include <cmath>

namespace TestSupport {

class AudioFixture : public GameFixture {
protected:
    using Op = Platform::NullAudioBackend::Op;

    AudioFixture() {
        auto mute = std::make_unique<Platform::FakeDeviceMute>();
        mute_ = mute.get();
        Platform::Services::SetMute(std::move(mute));
        recorder_ = Platform::AudioSystem::Get().Recorder();
    }

    // A silent clip of the given length, registered under `path` (the recorder names it so).
    static Platform::AudioClip* Clip(const std::string& path, float seconds) {
        constexpr int rate = 100;
        auto clip = std::make_unique<Platform::AudioClip>();
        const auto frames = static_cast<size_t>(std::lround(seconds * rate));
        clip->LoadFromBytes(Platform::AudioClip::MakeWav(std::vector<int16_t>(frames), 1, rate), path);
        return Platform::AssetCache::Add(path, std::move(clip));
    }

    Game::GameManager* AddGameManager() {
        auto tree = std::make_unique<Platform::SceneNode>("Game");
        auto* manager = tree->AddComponent<Game::GameManager>();
        engine_.MainScene().Adopt(std::move(tree));
        return manager;
    }

    // The player's sound setting as the settings panel changes it.
    static void SetSound(bool on) {
        Game::GameManager::SetIsAudioEnabled(on);
        UI::Panels::SettingsPanel::OnAudioSettingChanged.Raise();
    }

    size_t Count(Op op, const std::string& clip) const {
        return static_cast<size_t>(
            std::count_if(recorder_->Calls().begin(), recorder_->Calls().end(),
                          [&](const auto& c) { return c.op == op && c.clip == clip; }));
    }

    // Steps game time in frames of a tenth of a second (the longest frame there is).
    void Seconds(double seconds) { engine_.StepFrames(static_cast<int>(std::lround(seconds * 10)), 0.1f); }

    Platform::FakeDeviceMute* mute_;
    Platform::NullAudioBackend* recorder_;
};

}  // namespace TestSupport
