/*
 * Drives an AudioSource in a real Engine whose audio goes to a recording backend, so no sound
 * device is involved. The tests start voices, move time on with StepFrames, and compare the
 * source's own state with the calls and voices the recorder holds. The fixture prepares two short
 * clips and one source, then clears the recorder, so the calls seen in a test are its own. Lengths
 * are chosen so that a few frames at 60 a second pass or fall short of a clip's end.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Platform;
using Op = NullAudioBackend::Op;

namespace {

// A clip of `seconds` of a quiet square wave, registered under `path`.
AudioClip* MakeClip(const std::string& path, float seconds, int rate = 8000) {
    // Half a second at the default rate is 4000 samples.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    // The sign flips every 20 samples, a full wave every 40: 200 Hz at 8000 samples a second.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 3000 : -3000;
    auto clip = std::make_unique<AudioClip>();
    clip->LoadFromBytes(AudioClip::MakeWav(samples, 1, rate), path);
    // Ownership moves into the cache; callers get a plain pointer that they must not delete.
    return AssetCache::Add(path, std::move(clip));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        music = MakeClip("sounds/music", 0.5f);
        click = MakeClip("sounds/click", 0.2f);
        source = engine.MainScene().CreateNode("Audio")->AddComponent<AudioSource>();
        // Off, so that in the tests using this source a voice starts only when they ask for one.
        source->playOnAwake = false;
        recorder = AudioSystem::Get().Recorder();
        ASSERT_NE(recorder, nullptr);
        // Whatever the setup recorded is dropped, so a test's first call is Calls()[0].
        recorder->ClearCalls();
    }
    std::vector<Op> Ops() const {
        std::vector<Op> ops;
        for (auto& c : recorder->Calls()) ops.push_back(c.op);
        return ops;
    }

    // GoogleTest makes a new fixture for each test, and with it a new engine. The source lives on
    // a node of its scene, so the pointers below own nothing.
    Engine engine;
    AudioClip* music = nullptr;
    AudioClip* click = nullptr;
    AudioSource* source = nullptr;
    NullAudioBackend* recorder = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsTheClipWithItsSettingsAndEndsOnTime) {
    source->clip = music;
    source->volume = 0.5f;
    source->pitch = 2;
    source->Play();
    ASSERT_EQ(recorder->Calls().size(), 1u);
    const auto& call = recorder->Calls()[0];
    EXPECT_EQ(call.op, Op::Play);
    EXPECT_EQ(call.clip, "sounds/music");
    EXPECT_FLOAT_EQ(call.volume, 0.5f);
    EXPECT_FLOAT_EQ(call.pitch, 2);
    EXPECT_FALSE(call.loop);
    EXPECT_TRUE(source->IsPlaying());

    // At pitch 2 the half-second clip lasts a quarter of a second.
    engine.StepFrames(12, 1.0f / 60);
    EXPECT_TRUE(source->IsPlaying());
    // Time counts in the clip, not on the clock: 12 frames are 0.2 seconds, doubled by the pitch.
    EXPECT_NEAR(source->Time(), 0.4f, 1e-3f);
    // 16 frames in all are about 0.267 seconds, just past the 0.25 the clip lasts.
    engine.StepFrames(4, 1.0f / 60);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndWraps) {
    source->clip = music;
    source->loop = true;
    source->Play();
    engine.StepFrames(42, 1.0f / 60);  // 0.7 s
    EXPECT_TRUE(source->IsPlaying());
    // 0.7 seconds into a clip of 0.5 is 0.2 into its second round.
    EXPECT_NEAR(source->Time(), 0.2f, 1e-3f);
    // Switching the loop off mid-play lets the clip run out.
    source->loop = false;
    // 0.3 seconds of the round are left, and 30 frames are 0.5.
    engine.StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolumeTimesTheirScale) {
    source->volume = 0.8f;
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click, 0.5f);
    ASSERT_EQ(Ops(), (std::vector<Op>{Op::PlayOneShot, Op::PlayOneShot}));
    // 0.8 of the source times the scale of 0.5.
    EXPECT_FLOAT_EQ(recorder->Calls()[0].volume, 0.4f);
    EXPECT_EQ(source->OneShotCount(), 2u);
    // One-shots are not the source's clip.
    EXPECT_FALSE(source->IsPlaying());
    // 15 frames are 0.25 seconds, enough for the 0.2 second clicks to run out.
    engine.StepFrames(15, 1.0f / 60);
    EXPECT_EQ(source->OneShotCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceAndUnPauseGoesOnFromThere) {
    source->clip = music;
    source->Play();
    source->PlayOneShot(click, 1);
    // 0.1 seconds in, both voices still have something left to play.
    engine.StepFrames(6, 1.0f / 60);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const float held = source->Time();
    // Half a second would have ended the click and the music both, had the pause not held them.
    engine.StepFrames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(source->Time(), held);
    EXPECT_EQ(source->OneShotCount(), 1u);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // The source pauses and resumes voice by voice, so two voices give two calls of each kind.
    EXPECT_EQ(Ops(),
              (std::vector<Op>{Op::Play, Op::PlayOneShot, Op::Pause, Op::Pause, Op::Resume, Op::Resume}));
}

TEST_F(AudioSourceTest, StopEndsTheClipAndTheOneShots) {
    source->clip = music;
    source->Play();
    source->PlayOneShot(click, 1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Play, Op::PlayOneShot, Op::Stop, Op::Stop}));
    EXPECT_EQ(recorder->ActiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndPlayWithoutAClipIsReported) {
    source->clip = music;
    source->Play();
    engine.StepFrames(12, 1.0f / 60);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0);
    // The first voice is replaced; a second one playing over it would make the count 2.
    EXPECT_EQ(recorder->ActiveVoiceCount(), 1u);

    Log::SetQuiet(true);
    Log::ClearErrors();
    source->clip = nullptr;
    source->Play();
    Log::SetQuiet(false);
    ASSERT_EQ(Log::Errors().size(), 1u);
    // The message names the node, which SetUp called Audio.
    EXPECT_NE(Log::Errors()[0].find("'Audio'"), std::string::npos);
    // The music started before no longer counts as playing either.
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeWrittenDuringPlayReachesTheVoiceAfterTheFrame) {
    source->clip = music;
    source->loop = true;
    source->Play();
    source->volume = 0.25f;
    AudioListener::SetVolume(0.5f);
    // The new source volume has not arrived yet; with it this would already be 0.125, which is
    // 0.25 times the listener's 0.5.
    EXPECT_FLOAT_EQ(recorder->PlayingVolume("sounds/music"), 0.5f);
    engine.StepFrames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(recorder->PlayingVolume("sounds/music"), 0.125f);
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsTimeWithoutPausingTheSource) {
    source->clip = music;
    source->Play();
    AudioListener::SetPause(true);
    engine.StepFrames(20, 1.0f / 60);
    // The 20 frames passed while the listener was paused, so none of them count.
    EXPECT_FLOAT_EQ(source->Time(), 0);
    EXPECT_TRUE(source->IsPlaying());
    AudioListener::SetPause(false);
    engine.StepFrames(6, 1.0f / 60);
    // Only the 6 frames after the pause count: 6 / 60 is 0.1.
    EXPECT_NEAR(source->Time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    SceneNode* node = engine.MainScene().CreateNode("Jingle");
    // Switched off first, so the clip and the loop are set before the component is enabled and
    // starts to play.
    node->SetActive(false);
    auto* jingle = node->AddComponent<AudioSource>();
    jingle->clip = music;
    jingle->loop = true;
    node->SetActive(true);
    EXPECT_TRUE(jingle->IsPlaying());
    node->SetActive(false);
    EXPECT_FALSE(jingle->IsPlaying());
    // Exactly one start and one stop: enabling the node does not start the clip twice.
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Play, Op::Stop}));
}

}  // namespace
