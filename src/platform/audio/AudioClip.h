#pragma once
// A sound read from an OGG (Vorbis) or WAV file. Its length comes from the file's own
// headers, so it is right in headless runs where nothing is ever decoded (the music's
// hand-over timer depends on it). The device backend decodes a short clip the first time
// it plays and keeps the samples with the clip; a long one (music, ambience) is streamed
// from the assets while it plays, since decoding it whole would stall that frame, so such
// a clip loaded from the assets keeps only its length and the entry it comes from.
#include "platform/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class AudioClip : public Asset {
public:
    enum class Format { Unknown, Wav, OggVorbis };

    // Samples converted to the output device's layout, interleaved floats.
    struct Samples {
        std::vector<float> data;
        int channels = 0;
        int sampleRate = 0;
        int64_t frames = 0;
    };

    // OGG clips longer than this are streamed.
    static constexpr float kStreamAfterSeconds = 10;

    AudioClip() = default;

    bool Load(AssetLoadContext& context) override;
    // Reads a clip from a file's bytes. A file that is not a sound we can play is reported
    // with `displayName` and leaves a silent clip of length 0 (false is returned).
    bool LoadFromBytes(std::string bytes, const std::string& displayName);

    // Seconds of sound at normal pitch; 0 for a clip that could not be read.
    float Length() const { return length_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int64_t Frames() const { return frames_; }
    Format FileFormat() const { return format_; }
    bool IsValid() const { return format_ != Format::Unknown; }
    // The encoded file, for the decoder; empty for a streamed clip.
    const std::string& EncodedBytes() const { return bytes_; }
    // The entry of the assets (AssetCache::Source()) a streamed clip is read from; empty
    // for a clip that is decoded whole.
    const std::string& StreamPath() const { return streamPath_; }
    bool IsStreamed() const { return !streamPath_.empty(); }

    // Decoded samples cached by the device backend; shared so a voice still playing keeps
    // them alive when the clip goes.
    std::shared_ptr<const Samples> DecodedSamples() const { return decoded_; }
    void SetDecodedSamples(std::shared_ptr<const Samples> samples) const { decoded_ = std::move(samples); }

    // A 16-bit PCM WAV file in memory (generated sounds and tests).
    static std::string MakeWav(const std::vector<int16_t>& interleaved, int channels, int sampleRate);

private:
    bool ParseWav(const std::string& name);
    bool ParseOgg(const std::string& name);

    std::string bytes_;
    std::string streamPath_;
    Format format_ = Format::Unknown;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
    float length_ = 0;
    mutable std::shared_ptr<const Samples> decoded_;
};

}  // namespace Platform
