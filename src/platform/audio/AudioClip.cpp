/*
 * Recognises a WAV or Ogg Vorbis file by its tags and reads channels, sample rate and frame count
 * from the headers, without decoding a sample. Load passes the asset's bytes to LoadFromBytes,
 * which resets the clip, lets ParseWav or ParseOgg fill it and derives the length from the frames
 * they found. MakeWav goes the other way and builds a file in memory that ParseWav can read.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"

#include <cstring>

namespace Platform {
namespace {

// The caller must have checked that at + 4 bytes exist. Going through uint8_t keeps a negative
// char from sign-extending over the higher bytes.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint64_t Le64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(Le32(b, at)) | static_cast<uint64_t>(Le32(b, at + 4)) << 32;
}
// The size test comes first, so a tag can be asked for at an offset past the end and is simply not
// found; compare() would throw there.
bool Tag(const std::string& b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && b.compare(at, n, tag) == 0;
}

void PutLe32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutLe16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// Only Ogg clips give up their bytes here; a WAV of any length keeps them and is not streamed.
bool AudioClip::Load(AssetLoadContext& context) {
    // A broken sound is reported but still makes a (silent) clip, so a scene that names it
    // keeps its other fields.
    if (LoadFromBytes(context.Bytes(), context.FilePath()) && format_ == Format::OggVorbis &&
        length_ > kStreamAfterSeconds) {
        // A non-empty path is what makes IsStreamed() true. The swap below gives back the buffer's
        // memory, which clear() need not do.
        streamPath_ = context.EntryPath();
        // The player reads the entry again while it plays; the bytes need not stay here.
        std::string().swap(bytes_);
    }
    return true;
}

bool AudioClip::LoadFromBytes(std::string bytes, const std::string& displayName) {
    // Everything is reset first, so a clip loaded a second time keeps nothing of the earlier
    // sound, its cached samples included.
    bytes_ = std::move(bytes);
    streamPath_.clear();
    format_ = Format::Unknown;
    channels_ = sampleRate_ = 0;
    frames_ = 0;
    length_ = 0;
    decoded_.reset();
    bool ok = false;
    // The four bytes between the two tags are the RIFF size, which is not consulted.
    if (Tag(bytes_, 0, "RIFF") && Tag(bytes_, 8, "WAVE"))
        ok = ParseWav(displayName);
    else if (Tag(bytes_, 0, "OggS"))
        ok = ParseOgg(displayName);
    else
        Log::Error(displayName + ": not a WAV or OGG sound file");
    // The parsers may have set channels and rate before they gave up, so these are cleared again;
    // length_ is still 0 from above.
    if (!ok) {
        format_ = Format::Unknown;
        channels_ = sampleRate_ = 0;
        frames_ = 0;
        return false;
    }
    // Both parsers refuse a rate of 0 or less, so the division is defined. 66150 frames at 44100
    // Hz give 1.5 seconds.
    length_ = static_cast<float>(static_cast<double>(frames_) / sampleRate_);
    return true;
}

bool AudioClip::ParseWav(const std::string& name) {
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    // The chunks start after "RIFF", the size and "WAVE", 4 bytes each. Each chunk has an 8-byte
    // header, tag then size, before its body.
    size_t at = 12;
    while (at + 8 <= bytes_.size()) {
        const uint32_t size = Le32(bytes_, at + 4);
        const size_t body = at + 8;
        if (Tag(bytes_, at, "fmt ")) {
            // The 16 bytes must be both declared and present, since the reads below reach body +
            // 13. Leaving the loop ends in the error at the bottom.
            if (size < 16 || body + 16 > bytes_.size()) break;
            const uint16_t code = Le16(bytes_, body);
            channels_ = Le16(bytes_, body + 2);
            sampleRate_ = static_cast<int>(Le32(bytes_, body + 4));
            blockAlign = Le16(bytes_, body + 12);
            // PCM, IEEE float and the extensible header that wraps either.
            if (code != 1 && code != 3 && code != 0xfffe) {
                Log::Error(name + ": WAV sample format " + std::to_string(code) + " is not supported");
                return false;
            }
            haveFormat = true;
        } else if (Tag(bytes_, at, "data")) {
            // The format chunk has to come before the data, because the frame count is divided by
            // its blockAlign.
            if (!haveFormat || channels_ <= 0 || sampleRate_ <= 0 || blockAlign == 0) break;
            // Files cut short (or streamed with an unknown size) play what is there.
            const size_t available = bytes_.size() - body;
            const size_t dataSize = size > available ? available : size;
            // A partial last frame is dropped: 1003 bytes at 4 bytes per frame give 250 frames.
            frames_ = static_cast<int64_t>(dataSize / blockAlign);
            format_ = Format::Wav;
            return true;
        }
        // Chunks are padded to an even size, and the pad byte is not counted in size: a body at 44
        // with size 5 puts the next chunk at 50. Chunks of other kinds are skipped this way too.
        at = body + size + (size & 1u);
    }
    Log::Error(name + ": WAV file without a readable format and data chunk");
    return false;
}

bool AudioClip::ParseOgg(const std::string& name) {
    // The first page carries the Vorbis identification header; the granule position of
    // the last page of that stream is the number of sample frames.
    if (bytes_.size() < 27) {
        Log::Error(name + ": OGG file too short");
        return false;
    }
    // A page header has 27 fixed bytes, with the stream's serial at 14 and the number of segments
    // at 26. The segment table follows, then the first packet: with one segment the packet starts
    // at 28.
    const uint32_t serial = Le32(bytes_, 14);
    const size_t segments = static_cast<uint8_t>(bytes_[26]);
    const size_t packet = 27 + segments;
    // The 16 bytes cover the packet up to the end of the sample rate, the last field read here.
    // Type 1 followed by "vorbis" marks the identification header.
    if (packet + 16 > bytes_.size() || static_cast<uint8_t>(bytes_[packet]) != 1 ||
        !Tag(bytes_, packet + 1, "vorbis")) {
        Log::Error(name + ": OGG file is not Vorbis");
        return false;
    }
    channels_ = static_cast<uint8_t>(bytes_[packet + 11]);
    sampleRate_ = static_cast<int>(Le32(bytes_, packet + 12));
    if (channels_ <= 0 || sampleRate_ <= 0) {
        Log::Error(name + ": OGG Vorbis header has no channels or sample rate");
        return false;
    }
    // Searching backwards makes the first match the last page. It starts 27 bytes before the end
    // so that a whole page header fits, and the serial rules out pages of other streams. The test
    // for 0 stands at the end of the body because an unsigned index cannot go below it.
    for (size_t at = bytes_.size() >= 27 ? bytes_.size() - 27 : 0;; --at) {
        if (Tag(bytes_, at, "OggS") && Le32(bytes_, at + 14) == serial) {
            const uint64_t granule = Le64(bytes_, at + 6);
            // All bits set means that no packet ends on this page, so it has no position and the
            // search goes on to an earlier one.
            if (granule != ~uint64_t{0}) {
                frames_ = static_cast<int64_t>(granule);
                format_ = Format::OggVorbis;
                return true;
            }
        }
        if (at == 0) break;
    }
    Log::Error(name + ": OGG file has no page with a sample position");
    return false;
}

// The header takes 44 bytes, and the RIFF size leaves out its own first 8, hence 36 + dataBytes.
// 100 stereo frames are 200 samples or 400 data bytes: the RIFF size is 436, the file 444 bytes,
// and ParseWav gets back 400 / 4 = 100 frames.
std::string AudioClip::MakeWav(const std::vector<int16_t>& interleaved, int channels, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLe32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, static_cast<uint16_t>(channels));
    PutLe32(out, static_cast<uint32_t>(sampleRate));
    PutLe32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    PutLe16(out, static_cast<uint16_t>(channels * 2));
    PutLe16(out, 16);
    out += "data";
    PutLe32(out, dataBytes);
    for (int16_t s : interleaved) PutLe16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace Platform
