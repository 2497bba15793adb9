/*
 * Renders a song, given as bars of chord names and melody text, into one stereo loop. RenderSong
 * walks the bars and turns them into calls to the instruments, which add their samples into
 * separate stems and wrap past the end, so late tails sound at the start. After the last bar the
 * stems are levelled by loudness, ducked under the kicks, summed, given echo and room, and
 * high-passed, in that order. The drum code draws from one generator seeded by the song, so an
 * added or removed draw changes the hits after it. The functions at the end hold the songs
 * themselves.
 */
#include "Music.h"

#include "Loudness.h"

#include <cstdio>
#include <cstring>
#include <map>

// Melody cells: '1'..'9' are scale steps from the tonic up (8 and 9 an octave above 1 and
// 2), 'T', 'F', 'S' the third, fourth and fifth of that upper octave, 'g', 'a', 'b' the
// fifth, sixth and seventh below the tonic; '-' holds the note before, '.' is a rest.

namespace SoundGen {
namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// Drum and bass rows are indexed up to this count without a length check, so their strings must
// have 16 characters.
constexpr int kStepsPerBar = 16;

// Degrees count from 0 at the tonic and may be negative. Integer division rounds toward zero, so
// negative degrees are rounded down by hand: -3 gives octave -1 and step 4, which is -12 + 7 = -5
// semitones.
int DegreeToSemitones(int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return octave * 12 + kMajor[degree - octave * 7];
}

// Returns the zero-based scale degree of the chord's root. A misspelt name is reported and played
// as the tonic chord, so the render still finishes.
int ChordDegree(const char* roman) {
    static const std::map<std::string, int> names = {{"I", 0}, {"ii", 1}, {"iii", 2}, {"IV", 3},
                                                     {"V", 4}, {"vi", 5}, {"vii", 6}};
    auto it = names.find(roman);
    if (it == names.end()) {
        std::fprintf(stderr, "unknown chord '%s', using I\n", roman);
        return 0;
    }
    return it->second;
}

// Pitch classes (0..11 above the tonic) of the triad on a scale degree.
std::vector<int> Triad(int degree) {
    // The order is root, third, fifth, and the bass line relies on it. Folding into one octave can
    // put the fifth below the root: degree 4 gives 7, 11, 2.
    return {DegreeToSemitones(degree) % 12, DegreeToSemitones(degree + 2) % 12,
            DegreeToSemitones(degree + 4) % 12};
}

// Gives a zero-based degree for DegreeToSemitones, so '1' is 0. 100 means that no note starts
// here; it covers rests and holds alike.
int CellDegree(char c) {
    if (c >= '1' && c <= '9') return c - '1';
    switch (c) {
        case 'T':
            return 9;
        case 'F':
            return 10;
        case 'S':
            return 11;
        case 'g':
            return -3;
        case 'a':
            return -2;
        case 'b':
            return -1;
        default:
            return 100;
    }
}

// A pitch class placed in [low, low + 12).
int Place(int tonic, int pitchClass, int low) {
    // Moves by whole octaves, so the note keeps its name: tonic 65 with pitch class 7 and low 40
    // goes 72, 60, 48.
    int n = tonic + pitchClass;
    while (n < low) n += 12;
    while (n >= low + 12) n -= 12;
    return n;
}

struct Timing {
    double stepFrames;  // frames per sixteenth note
    double stepSeconds;
    // Rounds from the start of the song instead of adding up rounded steps, so errors do not build
    // up. At 128 bpm a step is 5167.97 frames: step 32 lands on 165375, while 32 rounded steps
    // would give 165376.
    size_t Frame(double step) const { return static_cast<size_t>(std::llround(step * stepFrames)); }
};

// `frame` may lie past the end of the buffer, since AddWrapped folds it back. The buffer must not
// be empty.
void AddStereo(Stereo& out, size_t frame, double value, double pan) {
    double l, r;
    PanGains(pan, l, r);
    AddWrapped(out.left, frame, value * l);
    AddWrapped(out.right, frame, value * r);
}

// --- instruments ------------------------------------------------------------------------

void Lead(Stereo& out, size_t start, double gate, int midi, double velocity, const Song& song,
          double octaveUp) {
    // The second pulse starts at another phase and runs about 6 cents sharp (1.0035 below), so the
    // pair beats slowly against itself.
    Oscillator a(0.0), b(0.37), tri(0.0);
    Svf tone;
    const Adsr env{0.006, 0.16, 0.62, 0.09};
    // The envelope runs on past the gate by its release time; stopping at the gate would cut the
    // note off with a click.
    const size_t n = Samples(env.Length(gate));
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato creeps in on held notes only, as a singer's would.
        const double vibDepth = t > 0.16 ? std::min(1.0, (t - 0.16) / 0.25) * 0.14 : 0.0;
        // The depth is in semitones, because it is added to the note number before MidiToHz. It
        // starts at 0.16 s and reaches its full 0.14 at 0.41 s.
        const double bend = vibDepth * std::sin(2.0 * kPi * 5.6 * t);
        const double hz = MidiToHz(midi + bend + 12.0 * octaveUp);
        const double pulse = 0.7 * a.Pulse(hz, song.leadDuty) + 0.3 * b.Pulse(hz * 1.0035, song.leadDuty);
        // leadSoftness fades from pulse to triangle and also lowers the filter: 0.55 gives 0.45 of
        // the pulse, 0.77 of the triangle and a cutoff of 4210 Hz.
        const double x = pulse * (1.0 - song.leadSoftness) + tri.Triangle(hz) * song.leadSoftness * 1.4;
        const double y = tone.Low(x, 5200.0 - 1800.0 * song.leadSoftness);
        AddStereo(out, start + i, y * env.Level(t, gate) * velocity, 0.0);
    }
}

// The triangle bypasses the filter and carries the steady tone. The square adds bite at the start,
// as its cutoff falls from 2900 Hz towards 700 Hz.
void Bass(Stereo& out, size_t start, double gate, int midi, double velocity) {
    Oscillator tri, sq;
    Svf tone;
    const Adsr env{0.003, 0.09, 0.75, 0.035};
    const size_t n = Samples(env.Length(gate));
    const double hz = MidiToHz(midi);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x =
            tri.Triangle(hz) + 0.35 * tone.Low(sq.Pulse(hz, 0.5), 700.0 + 2200.0 * std::exp(-t / 0.04));
        AddStereo(out, start + i, x * env.Level(t, gate) * velocity, 0.0);
    }
}

void Pad(Stereo& out, size_t start, double gate, const std::vector<int>& notes, double velocity) {
    const Adsr env{0.05, 0.5, 0.55, 0.28};
    const size_t n = Samples(env.Length(gate));
    for (size_t k = 0; k < notes.size(); ++k) {
        // Start phases depend on the note's place in the chord and on the side, so the saws do not
        // all jump on the same sample.
        Oscillator left(0.13 * static_cast<double>(k)), right(0.61 + 0.17 * static_cast<double>(k));
        Svf toneL, toneR;
        const double hz = MidiToHz(notes[k]);
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double cutoff = 1300.0 + 900.0 * std::exp(-t / 0.25);
            const double e = env.Level(t, gate) * velocity;
            // Detuned a few cents apart left and right: width without a chorus effect.
            AddWrapped(out.left, start + i, toneL.Low(left.Saw(hz * 0.9965), cutoff) * e);
            AddWrapped(out.right, start + i, toneR.Low(right.Saw(hz * 1.0035), cutoff) * e);
        }
    }
}

void Pluck(Stereo& out, size_t start, double gate, int midi, double velocity, double duty, double pan) {
    Oscillator osc;
    Svf tone;
    // With sustain at 0.15 the note has mostly died after about 80 ms, even while its gate is
    // open. A shorter gate releases from whatever level it has reached.
    const Adsr env{0.002, 0.08, 0.15, 0.03};
    const size_t n = Samples(env.Length(gate));
    const double hz = MidiToHz(midi);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = tone.Low(osc.Pulse(hz, duty), 2500.0 + 4000.0 * std::exp(-t / 0.03));
        AddStereo(out, start + i, x * env.Level(t, gate) * velocity, pan);
    }
}

void Kick(Stereo& out, size_t start, double velocity) {
    const size_t n = Samples(0.32);
    double phase = 0;
    // Seeding from the start frame gives kicks at different places different clicks, without
    // taking a draw from the song's generator.
    Rng rng(start + 7);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 47.0 + 115.0 * std::exp(-t / 0.028);
        // The pitch falls from 162 Hz towards 47 Hz, so phase is summed sample by sample. Using
        // sin(2 pi hz t) with a moving hz would bend the pitch wrongly.
        phase += hz / kRate;
        const double body = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.16);
        const double click = rng.Bipolar() * std::exp(-t / 0.0018) * 0.25;
        AddStereo(out, start + i, std::tanh(1.6 * (body + click)) * velocity, 0.0);
    }
}

// The caller supplies a new seed for a hit, so repeated snares do not share the same noise.
void Snare(Stereo& out, size_t start, double velocity, uint64_t seed) {
    const size_t n = Samples(0.28);
    Rng rng(seed);
    Svf band;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (180.0 + 40.0 * std::exp(-t / 0.01)) / kRate;
        const double tone = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.05) * 0.55;
        const double noise = band.Band(rng.Bipolar(), 3800.0, 0.6) * std::exp(-t / 0.1) * 1.4;
        AddStereo(out, start + i, (tone + noise) * velocity, 0.05);
    }
}

void Clap(Stereo& out, size_t start, double velocity, uint64_t seed) {
    const size_t n = Samples(0.3);
    Rng rng(seed);
    Svf band;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A few hands a moment apart, then the room.
        double e = 0;
        // One noise stream is shaped by three bursts at 0, 9 and 19 ms, each fading with a 4 ms
        // time constant. The longer tail added at 26 ms plays the room.
        for (double at : {0.0, 0.009, 0.019}) e += t >= at ? std::exp(-(t - at) / 0.004) : 0.0;
        if (t >= 0.026) e += 0.8 * std::exp(-(t - 0.026) / 0.085);
        AddStereo(out, start + i, band.Band(rng.Bipolar(), 1500.0, 1.1) * e * velocity * 1.5, -0.08);
    }
}

// Six square waves at unrelated pitches, high-passed: the metal of an electronic cymbal.
void Hat(Stereo& out, size_t start, double velocity, double decay, double pan, uint64_t seed) {
    static const double partials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    // After five decay times the level is e^-5, under 1%, so the cut is hard to hear. A decay of
    // 0.025 s lasts 0.125 s.
    const size_t n = Samples(decay * 5.0);
    Rng rng(seed);
    std::vector<Oscillator> osc;
    for (int k = 0; k < 6; ++k) osc.emplace_back(rng.Uniform());
    Svf high, high2;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double metal = 0;
        for (size_t k = 0; k < 6; ++k) metal += osc[k].Pulse(partials[k] * 3.2, 0.5);
        const double x = metal * 0.12 + rng.Bipolar() * 0.5;
        // Two filters in series double the steepness of the cut. They need separate objects
        // because each keeps its own state.
        const double y = high2.High(high.High(x, 7200.0), 7200.0);
        AddStereo(out, start + i, y * std::exp(-t / decay) * velocity, pan);
    }
}

// --- arrangement --------------------------------------------------------------------------

struct Patterns {
    // The four rows have one character per sixteenth note, and 'x' is a hit. Where `hat` and
    // `open` both have one, the open hat is played.
    const char* kick;
    const char* snare;
    const char* hat;
    const char* open;
};

// The order of the tests matters: the intro comes first, then fourOnTheFloor, which wins over a
// walking bass. Parts other than 'I' and 'B' share the plainer rows.
Patterns DrumsFor(const Song& song, char part) {
    if (part == 'I')
        return {song.fourOnTheFloor ? "x...x...x...x..." : "x.......x.......", "................",
                "..x...x...x...x.", "................"};
    if (song.fourOnTheFloor)
        return part == 'B'
                   ? Patterns{"x...x...x...x..x", "....x.......x...", "xx.xxx.xxx.xxx.x", "..x...x...x...x."}
                   : Patterns{"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x."};
    if (song.bass == BassStyle::Walk)
        return part == 'B'
                   ? Patterns{"x.....x...x..x..", "....x.......x...", "xxxxxxxxxxxxxxxx", "..............x."}
                   : Patterns{"x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................"};
    return part == 'B'
               ? Patterns{"x.....x.x.x.....", "....x.......x...", "xxxxxxxxxxxxxxxx", "..............x."}
               : Patterns{"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x...", "..............x."};
}

// 'R' is the chord's root, 'O' the root an octave up, 'F' the fifth, '-' holds the note before and
// '.' is silent. A style without a case gets one short root per bar.
const char* BassPattern(BassStyle style) {
    switch (style) {
        case BassStyle::Pump:
            return "R.R.O.R.R.R.O.R.";
        case BassStyle::Bounce:
            return "R..R..O.R..R.FO.";
        case BassStyle::Walk:
            return "R---F---R---O-F-";
    }
    return "R...............";
}

struct Stems {
    Stereo kick, snare, hats, bass, pad, arp, lead;
    explicit Stems(size_t n) : kick(n), snare(n), hats(n), bass(n), pad(n), arp(n), lead(n) {}
};

// A stem that measures -26.5 with a target of -20 is raised by 6.5 dB, a gain of about 2.11.
// Silent stems read -200 and are left alone, as they would otherwise ask for an enormous gain.
void Normalise(Stereo& s, double targetLufs, const char* name, bool verbose) {
    const double now = Loudness(s, 2);
    if (now < -100) return;
    Scale(s, DbToGain(targetLufs - now));
    if (verbose) std::printf("    stem %-6s %6.1f LUFS -> %6.1f\n", name, now, targetLufs);
}

}  // namespace

// song.bpm must be above zero because it is a divisor. The result is levelled by loudness but not
// limited, so its peaks may pass full scale.
Stereo RenderSong(const Song& song, bool verbose) {
    const double beatSeconds = 60.0 / song.bpm;
    const Timing timing{beatSeconds / 4.0 * kRate, beatSeconds / 4.0};
    const size_t bars = song.bars.size();
    // The length uses the same rounding as the notes, so the end of the loop is exactly where the
    // next bar would begin. 24 bars at 120 bpm make 48 s.
    const size_t frames = timing.Frame(static_cast<double>(bars * kStepsPerBar));
    Stems stems(frames);
    Rng rng(song.seed);
    std::vector<double> kickTimes;

    for (size_t bar = 0; bar < bars; ++bar) {
        const SongBar& b = song.bars[bar];
        const double barStep = static_cast<double>(bar * kStepsPerBar);
        const std::vector<int> triad = Triad(ChordDegree(b.chord));
        // A part is a run of neighbouring bars with the same letter. The song's final bar counts
        // as the last of its part too.
        const bool lastOfPart = bar + 1 == bars || song.bars[bar + 1].part != b.part;
        const bool firstOfPart = bar == 0 || song.bars[bar - 1].part != b.part;

        // Drums.
        const Patterns p = DrumsFor(song, b.part);
        const bool snareIn = b.part != 'I' || bar >= 2;
        for (int s = 0; s < kStepsPerBar; ++s) {
            const double step = barStep + s;
            const size_t at = timing.Frame(step);
            const double accent = s % 4 == 0 ? 1.0 : 0.8;
            // The last beat before a new part rolls into it (not the loop's own end).
            const bool fill = lastOfPart && b.part != 'O' && s >= 12;
            // In a fill the kick may still land on step 12 but is silent on the three after it,
            // leaving room for the snare roll.
            if (p.kick[s] == 'x' && !(fill && s > 12)) {
                Kick(stems.kick, at, accent);
                kickTimes.push_back(step);
            }
            if (fill) {
                // The roll replaces the written snare row and grows from 0.45 to 0.81 over four
                // steps. The intro plays just the first and third of them.
                if (b.part != 'I' || s % 2 == 0) Snare(stems.snare, at, 0.45 + 0.12 * (s - 12), rng.Next());
            } else if (snareIn && p.snare[s] == 'x') {
                Snare(stems.snare, at, 1.0, rng.Next());
                if (b.part == 'B' || song.fourOnTheFloor) Clap(stems.snare, at, 0.7, rng.Next());
            }
            if (p.open[s] == 'x')
                Hat(stems.hats, at, 0.8, 0.11, -0.25, rng.Next());
            else if (p.hat[s] == 'x')
                Hat(stems.hats, at, (s % 2 == 0 ? 0.9 : 0.55) * rng.Range(0.85, 1.0), 0.025, -0.25,
                    rng.Next());
        }
        // A long, loud hat stands in for a crash where a part 'A' or 'B' begins.
        if (firstOfPart && (b.part == 'A' || b.part == 'B'))
            Hat(stems.hats, timing.Frame(barStep), 1.6, 0.45, 0.3, rng.Next());

        // Bass.
        const int bassRoot = Place(song.tonic, triad[0], 40);
        // Searching upward from the root keeps the fifth above it. With tonic 65 and chord V the
        // root is 48 and the fifth 55.
        const int bassFifth = Place(song.tonic, triad[2], bassRoot);
        const char* bp = BassPattern(song.bass);
        const bool bassIn = b.part != 'I' || bar >= 1;
        for (int s = 0; bassIn && s < kStepsPerBar; ++s) {
            if (bp[s] == '.' || bp[s] == '-') continue;
            int len = 1;
            while (s + len < kStepsPerBar && bp[s + len] == '-') ++len;
            const int midi = bp[s] == 'O' ? bassRoot + 12 : bp[s] == 'F' ? bassFifth : bassRoot;
            // A single step sounds for 1.6 steps and overlaps what follows, while a held note
            // stops 0.3 of a step early: "R---" lasts 3.7 steps.
            const double gate = (len == 1 ? 1.6 : len - 0.3) * timing.stepSeconds;
            Bass(stems.bass, timing.Frame(barStep + s), gate, midi, s % 4 == 0 ? 1.0 : 0.85);
        }

        // Harmony: a held pad, or short stabs on the off-beats over a quieter pad.
        std::vector<int> voicing;
        // Placing each tone in 55 to 66 keeps the chords in one register and changes their
        // inversion instead of leaping. With tonic 65, chord V becomes 60, 64 and 55.
        for (int pc : triad) voicing.push_back(Place(song.tonic, pc, 55));
        if (song.stabs && b.part != 'I') {
            // Stabs fall on steps 2, 6, 10 and 14, an octave above the pad. Odd and even note
            // numbers go to opposite sides.
            for (int beat = 0; beat < 4; ++beat)
                for (int note : voicing)
                    Pluck(stems.pad, timing.Frame(barStep + beat * 4 + 2), timing.stepSeconds * 1.2,
                          note + 12, 0.5, 0.5, note % 2 == 0 ? -0.35 : 0.35);
            Pad(stems.pad, timing.Frame(barStep), timing.stepSeconds * 15.5, voicing, 0.35);
        } else {
            // The gate stops half a step before the bar line, but the release runs over it, so
            // neighbouring chords blend without a gap.
            Pad(stems.pad, timing.Frame(barStep), timing.stepSeconds * 15.5, voicing, 1.0);
        }

        // Arpeggio up through the chord.
        const bool arp = b.part == 'B' || (b.part == 'I' && bar >= 2) || (song.gentleArp && b.part == 'A');
        if (arp) {
            std::vector<int> tones;
            for (int octave = 0; octave < 2; ++octave)
                for (int pc : triad) tones.push_back(Place(song.tonic, pc, 72) + 12 * octave);
            std::sort(tones.begin(), tones.end());
            const int stride = song.gentleArp ? 2 : 1;
            for (int s = 0, k = 0; s < kStepsPerBar; s += stride, ++k) {
                // k from 0 to 7 gives 0, 1, 2, 3, 4, 3, 2, 1, so the pattern turns round without
                // repeating its top or bottom note.
                const int idx = k % 8 < 5 ? k % 8 : 8 - k % 8;  // up five, back down three
                Pluck(stems.arp, timing.Frame(barStep + s), timing.stepSeconds * 0.8 * stride,
                      tones[static_cast<size_t>(idx) % tones.size()], s % 4 == 0 ? 1.0 : 0.75, 0.125,
                      0.3 * std::sin(static_cast<double>(k)));
            }
        }

        // Melody; the chorus doubles it an octave up, quietly.
        const size_t cells = std::strlen(b.melody);
        // A melody character lasts two steps, an eighth note, so eight fill a bar. An empty string
        // plays nothing.
        for (size_t c = 0; c < cells; ++c) {
            const int degree = CellDegree(b.melody[c]);
            if (degree == 100) continue;
            // Holds are counted within this bar's text, so a melody note cannot be tied across a
            // bar line.
            size_t len = 1;
            while (c + len < cells && b.melody[c + len] == '-') ++len;
            // The 0.03 s taken off separates repeated notes. At 120 bpm "1-" lasts 0.5 s and gets
            // a gate of 0.47 s.
            const double gate = static_cast<double>(len) * 2.0 * timing.stepSeconds - 0.03;
            const int midi = song.tonic + DegreeToSemitones(degree);
            const double velocity = c % 2 == 0 ? 1.0 : 0.85;
            const size_t at = timing.Frame(barStep + static_cast<double>(c) * 2.0);
            Lead(stems.lead, at, gate, midi, velocity, song, 0.0);
            if (b.part == 'B') Lead(stems.lead, at, gate, midi, velocity * 0.3, song, 1.0);
        }
    }

    // Balance the parts by loudness, as a mix engineer would by ear.
    Normalise(stems.kick, -21.0, "kick", verbose);
    Normalise(stems.snare, -24.0, "snare", verbose);
    Normalise(stems.hats, -31.0, "hats", verbose);
    Normalise(stems.bass, -22.0, "bass", verbose);
    Normalise(stems.pad, song.stabs ? -26.0 : -27.0, "chords", verbose);
    Normalise(stems.arp, -29.0, "arp", verbose);
    Normalise(stems.lead, -20.0, "lead", verbose);

    // The kick ducks the bass and chords a little: the bounce of pop records.
    std::vector<double> duck(frames, 1.0);
    for (double step : kickTimes) {
        const size_t at = timing.Frame(step);
        for (size_t i = 0; i < Samples(0.2); ++i) {
            // The gain drops to 0.65 on the kick and is back to about 0.98 when the 0.2 s window
            // ends.
            const double d = 1.0 - 0.35 * std::exp(-static_cast<double>(i) / (0.07 * kRate));
            double& v = duck[(at + i) % frames];
            // Where two kicks overlap the deeper dip wins. Multiplying them would duck close kicks
            // harder than single ones.
            v = std::min(v, d);
        }
    }
    for (size_t i = 0; i < frames; ++i) {
        for (Stereo* s : {&stems.pad, &stems.arp}) {
            s->left[i] *= duck[i];
            s->right[i] *= duck[i];
        }
        // The bass gets half the depth, so 0.65 becomes 0.825 and the low end does not drop out
        // under the kick.
        stems.bass.left[i] *= 0.5 + 0.5 * duck[i];
        stems.bass.right[i] *= 0.5 + 0.5 * duck[i];
    }

    Stereo mix(frames);
    for (Stereo* s :
         {&stems.kick, &stems.snare, &stems.hats, &stems.bass, &stems.pad, &stems.arp, &stems.lead})
        Mix(mix, *s, 1.0);

    // Echo on the lead, a dotted eighth, and a little room on everything but the low end.
    Echo echo(beatSeconds * 0.75, 0.32, 3200.0);
    Stereo echoes = ProcessLooped(stems.lead, echo);
    // ProcessLooped returns the repeats without the dry lead, so they can be levelled by
    // themselves before they are added.
    Normalise(echoes, -30.0, "echo", verbose);
    Mix(mix, echoes, 1.0);

    Stereo send(frames);
    Mix(send, stems.lead, 0.6);
    Mix(send, stems.snare, 0.7);
    Mix(send, stems.pad, 0.6);
    Mix(send, stems.arp, 0.8);
    Reverb room(0.82, 0.35);
    Stereo wet = ProcessLooped(send, room);
    // Because the room is levelled after the send, the amounts above set the balance between stems
    // inside it, not how loud it is.
    Normalise(wet, -28.0, "room", verbose);
    Mix(mix, wet, 1.0);
    HighPass clean(32.0);
    // Unlike the echo and room, this filter passes the whole signal, so its output replaces the
    // mix. Running it looped keeps its state continuous across the seam.
    return ProcessLooped(mix, clean);
}

// The song is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const Song& MenuTheme() {
    static const Song song = [] {
        Song s;
        s.title = "Sunny Laces";
        s.bpm = 120;
        // Changing the tonic moves the melody by the same amount, while bass, chords and arpeggio
        // are folded back into their fixed ranges.
        s.tonic = 65;  // F
        s.seed = 11;
        s.leadDuty = 0.25;
        s.bass = BassStyle::Pump;
        s.bars = {
            {'I', "I", ""},          {'I', "V", ""},          {'I', "vi", ""},
            {'I', "IV", ""},         {'A', "I", "1-3-5-3-"},  {'A', "V", "2-5-7-57"},
            {'A', "vi", "6-5-3-1-"}, {'A', "IV", "4---2-3-"}, {'A', "I", "1-3-5-8-"},
            {'A', "V", "7-5-9--7"},  {'A', "vi", "8-6-5-3-"}, {'A', "IV", "4-3-2---"},
            {'B', "IV", "8-8-7-8-"}, {'B', "V", "9---7-5-"},  {'B', "iii", "T-9-8-7-"},
            {'B', "vi", "6-----5-"}, {'B', "IV", "4-6-8-6-"}, {'B', "V", "5-7-9-7-"},
            {'B', "I", "8---T---"},  {'B', "I", "8-----.."},  {'O', "I", "1-3-5-3-"},
            {'O', "V", "2-5-7-57"},  {'O', "vi", "6-5-3-1-"}, {'O', "V", "5-4-3-2-"},
        };
        return s;
    }();
    return song;
}

const Song& ParadeSong() {
    static const Song song = [] {
        Song s;
        s.title = "Sneaker Parade";
        s.bpm = 128;
        s.tonic = 67;  // G
        s.seed = 23;
        s.leadDuty = 0.125;
        s.bass = BassStyle::Bounce;
        s.stabs = true;
        // Selects the drum rows with a kick on each beat and adds a clap to the written snare hits
        // in all parts.
        s.fourOnTheFloor = true;
        s.bars = {
            {'I', "I", ""},          {'I', "vi", ""},         {'I', "IV", ""},
            {'I', "V", ""},          {'A', "I", "5.5.3-5-"},  {'A', "vi", "6.6.5-3-"},
            {'A', "IV", "4.4.3-1-"}, {'A', "V", "2---7-5-"},  {'A', "I", "5.5.8-5-"},
            {'A', "vi", "6.6.T-9-"}, {'A', "IV", "8-6-4-6-"}, {'A', "V", "5-----.."},
            {'B', "IV", "8-8-9-T-"}, {'B', "V", "9---7---"},  {'B', "iii", "T-9-7-5-"},
            {'B', "vi", "6-----3-"}, {'B', "IV", "4-6-8-6-"}, {'B', "V", "5-7-9-7-"},
            {'B', "I", "8-T-S---"},  {'B', "I", "8-----.."},  {'O', "I", "5.5.3-5-"},
            {'O', "vi", "6.6.5-3-"}, {'O', "IV", "4.4.3-1-"}, {'O', "V", "2---7-5-"},
            {'O', "I", "5.5.8-5-"},  {'O', "vi", "6.6.T-9-"}, {'O', "IV", "8-6-4-6-"},
            {'O', "V", "5-4-3-2-"},
        };
        return s;
    }();
    return song;
}

const Song& StrollSong() {
    static const Song song = [] {
        Song s;
        s.title = "Lace It Up";
        s.bpm = 112;
        s.tonic = 62;  // D
        s.seed = 37;
        s.leadDuty = 0.5;
        s.leadSoftness = 0.55;
        s.bass = BassStyle::Walk;
        // Brings the arpeggio into part 'A' as well, and plays it in eighth notes of double
        // length.
        s.gentleArp = true;
        s.bars = {
            {'I', "I", ""},          {'I', "IV", ""},         {'I', "vi", ""},
            {'I', "V", ""},          {'A', "I", "1-2-3-5-"},  {'A', "IV", "6-5-4---"},
            {'A', "vi", "3-4-5-6-"}, {'A', "V", "7---5---"},  {'A', "I", "8-7-8-5-"},
            {'A', "IV", "6-8-9-8-"}, {'A', "vi", "T-9-8-6-"}, {'A', "V", "5-----.."},
            {'B', "IV", "4-6-8-6-"}, {'B', "I", "T---9-8-"},  {'B', "V", "9-7-5-7-"},
            {'B', "vi", "8---6---"}, {'B', "IV", "4-6-8-9-"}, {'B', "I", "T-S-T-8-"},
            {'B', "V", "9---7---"},  {'B', "V", "5-6-7-.."},  {'O', "I", "1-2-3-5-"},
            {'O', "IV", "6-5-4---"}, {'O', "vi", "3-4-5-6-"}, {'O', "V", "7-6-5-2-"},
        };
        return s;
    }();
    return song;
}

}  // namespace SoundGen
