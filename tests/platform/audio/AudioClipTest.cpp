/*
 * Builds small sound files in memory and checks what AudioClip reads from them: the format, the
 * channels and the length worked out from the headers. The byte helpers feed Page, which wraps a
 * packet as an OGG page, so the OGG files here carry headers but no real sound. Bytes that cannot
 * be used must leave a clip of length 0 and one logged error. The last test takes a generated WAV
 * all the way through the SDL backend, where the clip is decoded and then polled until its voice
 * ends.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Platform;

namespace {

// Lowest byte first: 44100 is 0xAC44 and goes out as 44 AC 00 00.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put64(std::string& s, uint64_t v) {
    // Low half first, so all eight bytes stay in little-endian order.
    Put32(s, static_cast<uint32_t>(v));
    Put32(s, static_cast<uint32_t>(v >> 32));
}
// One OGG page: header, one segment holding `packet`.
std::string Page(uint8_t type, uint64_t granule, uint32_t serial, uint32_t sequence,
                 const std::string& packet) {
    std::string p = "OggS";
    p.push_back(0);
    p.push_back(static_cast<char>(type));
    Put64(p, granule);
    Put32(p, serial);
    Put32(p, sequence);
    // The page's checksum is left at zero; the length is still expected to be found.
    Put32(p, 0);
    p.push_back(1);
    // One length byte covers the whole packet, so it must stay under 255 bytes, the value that
    // means the packet goes on. The identification packet has 30.
    p.push_back(static_cast<char>(packet.size()));
    return p + packet;
}
std::string VorbisIdentification(uint8_t channels, uint32_t rate) {
    std::string h = "\x01vorbis";
    Put32(h, 0);
    h.push_back(static_cast<char>(channels));
    Put32(h, rate);
    Put32(h, 0);
    Put32(h, 128000);
    Put32(h, 0);
    h.push_back(static_cast<char>(0xb8));
    h.push_back(1);
    return h;
}

TEST(AudioClipTest, LengthComesFromTheFileHeaders) {
    AudioClip wav;
    // The samples are interleaved: 2 * 11025 values over 2 channels are 11025 frames, half a
    // second at 22050 a second.
    ASSERT_TRUE(wav.LoadFromBytes(AudioClip::MakeWav(std::vector<int16_t>(2 * 11025), 2, 22050), "a.wav"));
    EXPECT_EQ(wav.FileFormat(), AudioClip::Format::Wav);
    EXPECT_EQ(wav.Channels(), 2);
    EXPECT_FLOAT_EQ(wav.Length(), 0.5f);

    // The last page's sample position over the header's rate; a page of another stream
    // at the end does not count.
    const std::string ogg = Page(2, 0, 7, 0, VorbisIdentification(2, 44100)) + Page(0, 44100, 7, 1, "x") +
                            Page(4, 132300, 7, 2, "y") + Page(4, 999999, 8, 0, "z");
    AudioClip vorbis;
    ASSERT_TRUE(vorbis.LoadFromBytes(ogg, "b.ogg"));
    EXPECT_EQ(vorbis.FileFormat(), AudioClip::Format::OggVorbis);
    // 132300 / 44100 is 3. Counting the page of stream 8 would give about 22.7 seconds.
    EXPECT_FLOAT_EQ(vorbis.Length(), 3.0f);
}

TEST(AudioClipTest, BrokenFilesAreReportedAndLeaveASilentClip) {
    const std::string cases[] = {
        "",
        "not a sound at all",
        "RIFF\x10\0\0\0WAVEjunk",
        AudioClip::MakeWav({1, 2, 3}, 1, 8000).substr(0, 20),
        Page(2, 0, 1, 0, "\x01opus-not-vorbis-at-all"),
        Page(2, 0, 1, 0, VorbisIdentification(0, 44100)),
    };
    Log::SetQuiet(true);
    for (const auto& bytes : cases) {
        // Cleared for each case, so the single error expected below belongs to this clip.
        Log::ClearErrors();
        AudioClip clip;
        EXPECT_FALSE(clip.LoadFromBytes(bytes, "sounds/broken"));
        EXPECT_FALSE(clip.IsValid());
        EXPECT_EQ(clip.Length(), 0);
        ASSERT_EQ(Log::Errors().size(), 1u);
        EXPECT_NE(Log::Errors()[0].find("sounds/broken"), std::string::npos);
    }
    Log::SetQuiet(false);
}

TEST(AudioClipTest, ATruncatedWavPlaysWhatIsThere) {
    std::string bytes = AudioClip::MakeWav(std::vector<int16_t>(8000), 1, 8000);
    // The 44 header bytes and 4000 of the 8000 samples stay. The header still promises them all,
    // but 4000 / 8000 is half a second.
    bytes.resize(44 + 4000 * 2);
    AudioClip clip;
    ASSERT_TRUE(clip.LoadFromBytes(bytes, "cut.wav"));
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
}

// The device path under SDL's dummy driver: no sound card is needed, but the samples are
// decoded and mixed on the device's thread as they would be on a phone.
TEST(SdlAudioBackendTest, PlaysADecodedClipToItsEnd) {
    // The last argument keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetQuiet(true);
    auto backend = SdlAudioBackend::Open();
    Log::SetQuiet(false);
    if (!backend) GTEST_SKIP() << "no audio driver available";

    AudioClip clip;
    std::vector<int16_t> samples(8000 / 10);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 500 - 10000);
    ASSERT_TRUE(clip.LoadFromBytes(AudioClip::MakeWav(samples, 1, 8000), "beep"));
    VoiceSettings settings;
    settings.pitch = 2;
    const VoiceId voice = backend->Start(clip, settings);
    ASSERT_TRUE(voice);
    ASSERT_NE(clip.DecodedSamples(), nullptr);
    EXPECT_EQ(clip.DecodedSamples()->sampleRate, backend->SampleRate());
    // The decoded copy is at the device's rate, and its 0.1 seconds are not halved by the pitch of
    // 2.
    EXPECT_NEAR(static_cast<double>(clip.DecodedSamples()->frames) / backend->SampleRate(), 0.1, 0.01);

    // The voice plays in real time on another thread, so it is polled, and the deadline keeps a
    // stuck voice from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (backend->IsActive(voice) && std::chrono::steady_clock::now() < deadline) {
        backend->Update(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(backend->IsActive(voice));
    backend->Update(0.01f);
}

}  // namespace
