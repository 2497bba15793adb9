#pragma once
// Writing and reading Ogg Vorbis files: interleaved float samples in -1..1.
#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

struct Pcm {
    std::vector<float> samples;  // interleaved
    int channels = 0;
    int rate = 0;
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// quality: Vorbis VBR quality, -0.1..1. The stream serial is fixed by the caller, so the
// same samples always give the same file. False (with a message on stderr) on failure.
bool WriteOgg(const std::string& path, const Pcm& pcm, float quality, uint32_t serial,
              const std::string& title);

// Decodes a whole file; false when it cannot be read.
bool ReadOgg(const std::string& path, Pcm& pcm);

}  // namespace SoundGen
