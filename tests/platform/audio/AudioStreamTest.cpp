// Music and ambience are streamed from the assets while they play, from the folder or from
// the pack, instead of being decoded whole on their first play; short sounds still are
// decoded whole.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/AssetCache.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace Platform;

namespace {

// Runs every test once for each asset root given at the end, the folder and the pack, so both ways
// of reading a stream meet the same expectations. The root is shared by the whole process, which
// is why it is remembered here and put back afterwards.
class AudioStreamTest : public TestSupport::EngineFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The old root is saved in the initialiser list, before the body replaces it.
    AudioStreamTest() : previousRoot_(AssetCache::Root()) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // ASSERT_TRUE returns from the function, which a constructor does not allow, so this is an
        // EXPECT.
        EXPECT_TRUE(AssetCache::SetRoot(GetParam()));
    }
    ~AudioStreamTest() override { AssetCache::SetRoot(previousRoot_); }

    // Lets the device play until `done` or five seconds have passed.
    static void PlayUntil(SdlAudioBackend& backend, const std::function<bool()>& done) {
        // Running out of time is not a failure by itself: callers must check afterwards that what
        // they waited for has happened.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            backend.Update(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string previousRoot_;
};

TEST_P(AudioStreamTest, LongClipsStreamWhileTheyPlayAndShortOnesAreDecodedWhole) {
    auto* music = AssetCache::Load<AudioClip>("sounds/music_menu_theme");
    auto* ambience = AssetCache::Load<AudioClip>("sounds/ambience_park");
    auto* click = AssetCache::Load<AudioClip>("sounds/sfx_button_click");
    ASSERT_TRUE(music && ambience && click);
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_EQ(music->StreamPath(), "sounds/music_menu_theme.ogg");
    EXPECT_TRUE(music->EncodedBytes().empty()) << "a streamed clip keeps no copy of its file";
    EXPECT_GT(music->Length(), AudioClip::kStreamAfterSeconds);
    EXPECT_FALSE(click->IsStreamed());

    auto backend = SdlAudioBackend::Open();
    // The checks above read only the clips, so they count even where no device can be opened.
    if (!backend) GTEST_SKIP() << "no audio driver available";
    VoiceSettings settings;
    settings.loop = true;
    const VoiceId voice = backend->Start(*music, settings);
    ASSERT_TRUE(voice);
    EXPECT_EQ(music->DecodedSamples(), nullptr) << "not decoded whole";
    PlayUntil(*backend, [&] { return backend->Position(voice) > 0.05; });
    EXPECT_GT(backend->Position(voice), 0.05) << "the stream plays on the device";

    backend->Seek(voice, 30);
    backend->Update(0.01f);
    // The position is let off by up to a second, as the looped music goes on playing from 30.
    EXPECT_NEAR(backend->Position(voice), 30, 1);
    backend->SetPaused(voice, true);
    backend->Update(0.01f);
    const double paused = backend->Position(voice);
    // Unpaused, the position would move by about 0.1 seconds here, well over the 0.03 allowed
    // below.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    backend->Update(0.01f);
    EXPECT_NEAR(backend->Position(voice), paused, 0.03);
    EXPECT_TRUE(backend->IsActive(voice));

    // While the stream is taken, another long clip still plays, decoded whole.
    const VoiceId second = backend->Start(*ambience, settings);
    EXPECT_TRUE(second);
    const VoiceId effect = backend->Start(*click, {});
    EXPECT_TRUE(effect);
    // Unlike the music, the short click has its samples in memory once started.
    EXPECT_NE(click->DecodedSamples(), nullptr);

    backend->Stop(voice);
    EXPECT_FALSE(backend->IsActive(voice));
    backend->Stop(second);
    // The stream is free again for the next long clip.
    const VoiceId again = backend->Start(*ambience, settings);
    ASSERT_TRUE(again);
    // Null shows that this voice took the stream, and that the clip holds no samples from its
    // earlier voice.
    EXPECT_EQ(ambience->DecodedSamples(), nullptr);
    backend->Stop(again);
    backend->Update(0.01f);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_FALSE(Log::ErrorCount()) << Log::Errors().front();
}

TEST_P(AudioStreamTest, AClipThatIsNotLoopedEndsWithItsStream) {
    auto* music = AssetCache::Load<AudioClip>("sounds/music_stroll");
    ASSERT_NE(music, nullptr);
    auto backend = SdlAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "no audio driver available";
    VoiceSettings settings;
    // Starts 0.2 seconds before the end, so the test need not sit through the whole piece.
    settings.startTime = music->Length() - 0.2;
    const VoiceId voice = backend->Start(*music, settings);
    ASSERT_TRUE(voice);
    PlayUntil(*backend, [&] { return !backend->IsActive(voice); });
    EXPECT_FALSE(backend->IsActive(voice));

    // Switched to looping while it plays, it goes round instead of ending.
    const VoiceId looped = backend->Start(*music, settings);
    ASSERT_TRUE(looped);
    backend->SetLoop(looped, true);
    // The voice began near the end of the piece, so a position under 1 means that it has gone
    // round.
    PlayUntil(*backend, [&] { return backend->Position(looped) < 1; });
    EXPECT_TRUE(backend->IsActive(looped));
    EXPECT_LT(backend->Position(looped), 1);
    backend->Stop(looped);
}

// GoogleTest numbers the runs by this order: a name ending in /0 used the folder, /1 the pack.
INSTANTIATE_TEST_SUITE_P(FromTheFolderAndThePack, AudioStreamTest,
                         ::testing::Values(SR_SOURCE_ASSETS, SR_ASSET_PACK));

}  // namespace
