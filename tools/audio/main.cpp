// Makes every sound of the game (assets/sounds/*.ogg) from nothing but code: the music, the
// ambience beds and the interface effects. The same program always writes the same files.
//
//   cmake -S tools/audio -B build/tools-audio && cmake --build build/tools-audio
//   build/tools-audio/make_sounds assets/sounds            # write every clip, print levels
//   build/tools-audio/make_sounds assets/sounds --only sfx_fail --verbose
//   build/tools-audio/make_sounds assets/sounds --check    # only measure what is there
//
// Mastering: music and ambience are brought to -16 LUFS, effects to a loudness of their
// own a little above the music (the game also plays the music at half volume); every clip
// peaks under -1 dBFS after encoding, which is checked by decoding the written file.
#include "Ambience.h"
#include "Effects.h"
#include "Loudness.h"
#include "Music.h"
#include "OggFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace SoundGen;

namespace {

enum class Kind { Music, Ambience, Effect };

struct Clip {
    const char* file;  // without extension
    const char* title;
    Kind kind;
    // Integrated loudness for loops, the loudest 400 ms for effects; for a sound much
    // shorter than that window (the click), the peak in dBFS instead.
    double target;
    bool byPeak;
    std::function<Stereo(bool verbose)> render;
};

std::vector<Clip> AllClips() {
    return {
        {"music_menu_theme", "Sunny Laces", Kind::Music, -16.0, false,
         [](bool v) { return RenderSong(MenuTheme(), v); }},
        {"music_parade", "Sneaker Parade", Kind::Music, -16.0, false,
         [](bool v) { return RenderSong(ParadeSong(), v); }},
        {"music_stroll", "Lace It Up", Kind::Music, -16.0, false,
         [](bool v) { return RenderSong(StrollSong(), v); }},
        {"ambience_park", "Park", Kind::Ambience, -16.0, false, [](bool) { return ParkAmbience(40.0); }},
        {"ambience_crowd", "Crowd", Kind::Ambience, -16.0, false, [](bool) { return CrowdAmbience(40.0); }},
        {"sfx_button_click", "Button click", Kind::Effect, -3.0, true, [](bool) { return ButtonClick(); }},
        {"sfx_panel_open", "Panel open", Kind::Effect, -15.0, false, [](bool) { return PanelOpen(); }},
        {"sfx_panel_close", "Panel close", Kind::Effect, -15.5, false, [](bool) { return PanelClose(); }},
        {"sfx_success", "Success", Kind::Effect, -11.0, false, [](bool) { return SuccessFanfare(); }},
        {"sfx_fail", "Fail", Kind::Effect, -12.0, false, [](bool) { return FailSting(); }},
    };
}

constexpr double kCeilingDb = -1.5;  // the limiter's ceiling before encoding
constexpr double kMaxPeakDb = -1.0;  // what the decoded file must stay under

uint32_t Serial(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

void Report(const std::string& name, const Pcm& pcm, long bytes, bool loop) {
    const Levels l = Measure(pcm);
    std::printf("%-22s %6.2f s  %d ch  %5ld KB  peak %6.2f dBFS  integrated %6.1f LUFS  loudest %6.1f LUFS",
                name.c_str(), static_cast<double>(pcm.Frames()) / pcm.rate, pcm.channels, bytes / 1024,
                l.peakDb, l.integratedLufs, l.maxMomentaryLufs);
    if (loop) std::printf("  seam %.2f", l.seamRatio);
    std::printf("\n");
}

bool Make(const Clip& clip, const std::string& dir, bool verbose) {
    const bool loop = clip.kind != Kind::Effect;
    const int channels = clip.kind == Kind::Effect ? 1 : 2;
    if (verbose) std::printf("%s\n", clip.file);
    Stereo sound = clip.render(verbose);

    const Levels before = Measure(ToPcm(sound, channels));
    const double measured = clip.byPeak ? before.peakDb
                            : loop      ? before.integratedLufs
                                        : before.maxMomentaryLufs;
    Scale(sound, DbToGain(clip.target - measured));
    Limit(sound, channels == 2, kCeilingDb, loop);

    const std::string path = dir + "/" + clip.file + ".ogg";
    const float quality = clip.kind == Kind::Music ? 0.4f : clip.kind == Kind::Ambience ? 0.3f : 0.5f;
    // Encoding can push a peak up a little; if the decoded file goes over, turn it down
    // by the excess and encode again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!WriteOgg(path, ToPcm(sound, channels), quality, Serial(clip.file), clip.title)) return false;
        Pcm decoded;
        if (!ReadOgg(path, decoded)) {
            std::fprintf(stderr, "%s: cannot read back what was written\n", path.c_str());
            return false;
        }
        const double peak = Measure(decoded).peakDb;
        if (peak < kMaxPeakDb) {
            Report(std::string(clip.file) + ".ogg", decoded, FileSize(path), loop);
            return true;
        }
        Scale(sound, DbToGain(kMaxPeakDb - 0.2 - peak));
    }
    std::fprintf(stderr, "%s: peak stays over %.1f dBFS\n", path.c_str(), kMaxPeakDb);
    return false;
}

int Usage() {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR [--only NAME] [--verbose] [--check]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string dir = argv[1];
    std::string only;
    bool verbose = false, check = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else
            return Usage();
    }
    mkdir(dir.c_str(), 0755);

    long total = 0;
    bool ok = true;
    bool any = false;
    for (const Clip& clip : AllClips()) {
        if (!only.empty() && only != clip.file) continue;
        any = true;
        const std::string path = dir + "/" + clip.file + ".ogg";
        if (check) {
            Pcm pcm;
            if (!ReadOgg(path, pcm)) {
                std::fprintf(stderr, "%s: missing or unreadable\n", path.c_str());
                ok = false;
                continue;
            }
            Report(std::string(clip.file) + ".ogg", pcm, FileSize(path), clip.kind != Kind::Effect);
            if (Measure(pcm).peakDb >= kMaxPeakDb) {
                std::fprintf(stderr, "%s: peak over %.1f dBFS\n", path.c_str(), kMaxPeakDb);
                ok = false;
            }
        } else {
            ok = Make(clip, dir, verbose) && ok;
        }
        total += std::max(0L, FileSize(path));
    }
    if (!any) {
        std::fprintf(stderr, "no clip named '%s'\n", only.c_str());
        return 2;
    }
    std::printf("total %ld KB\n", total / 1024);
    return ok ? 0 : 1;
}
