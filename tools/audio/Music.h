#pragma once
// The game's music: short cheerful chip-pop songs that loop without a seam. Each song is
// written out here as chords and a melody per bar; drums, bass, pads and arpeggios are
// arranged from the chords by rules that differ per song.
#include "Dsp.h"

#include <string>
#include <vector>

namespace SoundGen {

enum class BassStyle { Pump, Bounce, Walk };

struct SongBar {
    char part;           // 'I' intro, 'A' verse, 'B' chorus, 'O' the verse that leads back to the top
    const char* chord;   // roman numeral in the major key: I ii iii IV V vi
    const char* melody;  // eight eighth-note cells, or "" for no melody (see Music.cpp)
};

struct Song {
    std::string title;
    double bpm = 120;
    int tonic = 65;  // MIDI note of the melody's "1"
    uint64_t seed = 1;
    double leadDuty = 0.25;     // pulse width of the lead
    double leadSoftness = 0.0;  // 0 bright pulse .. 1 mostly triangle
    BassStyle bass = BassStyle::Pump;
    bool stabs = false;  // off-beat chord stabs through verse and chorus
    bool fourOnTheFloor = false;
    bool gentleArp = false;  // eighth-note arpeggio in the verse too
    std::vector<SongBar> bars;
};

const Song& MenuTheme();
const Song& ParadeSong();
const Song& StrollSong();

// The song as a stereo loop exactly its bars long, mixed but not yet mastered.
Stereo RenderSong(const Song& song, bool verbose);

}  // namespace SoundGen
