#include "Effects.h"

namespace SoundGen {
namespace {

void Add(Stereo& out, size_t frame, double v) {
    if (frame < out.Frames()) out.left[frame] += v;
}

// A struck bell: a sine with two inharmonic partials that die away faster than it does.
void Bell(Stereo& out, double at, double hz, double amp, double decay) {
    const size_t start = Samples(at);
    const size_t n = Samples(decay * 6.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.002);
        const double v = std::sin(2.0 * kPi * hz * t) * std::exp(-t / decay) +
                         0.3 * std::sin(2.0 * kPi * hz * 2.76 * t) * std::exp(-t / (decay * 0.45)) +
                         0.12 * std::sin(2.0 * kPi * hz * 5.4 * t) * std::exp(-t / (decay * 0.25));
        Add(out, start + i, v * attack * amp);
    }
}

// A short tone whose pitch slides exponentially, for blips and bubbles.
void Slide(Stereo& out, double at, double seconds, double fromHz, double toHz, double amp) {
    const size_t start = Samples(at);
    const size_t n = Samples(seconds);
    Oscillator osc;
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        const double env = std::min(1.0, x / 0.06) * std::pow(1.0 - x, 1.5);
        Add(out, start + i, osc.Sine(fromHz * std::pow(toHz / fromHz, x)) * env * amp);
    }
}

// Air moving past: noise through a band that sweeps from one pitch to another.
void Whoosh(Stereo& out, double at, double seconds, double fromHz, double toHz, double amp, uint64_t seed) {
    const size_t start = Samples(at);
    const size_t n = Samples(seconds);
    Rng rng(seed);
    Svf band;
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        const double env = std::sin(kPi * std::pow(x, 0.7));
        Add(out, start + i, band.Band(rng.Bipolar(), fromHz * std::pow(toHz / fromHz, x), 1.2) * env * amp);
    }
}

// A brassy note: two detuned saws through a filter that opens at the attack, with
// vibrato on long notes.
void Brass(Stereo& out, double at, double gate, double midi, double amp, bool vibrato) {
    const size_t start = Samples(at);
    const Adsr env{0.018, 0.12, 0.8, 0.28};
    const size_t n = Samples(env.Length(gate));
    Oscillator a(0.0), b(0.5);
    Svf tone;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double vib =
            vibrato && t > 0.25 ? 0.18 * std::min(1.0, (t - 0.25) / 0.3) * std::sin(2 * kPi * 5.5 * t) : 0.0;
        const double hz = MidiToHz(midi + vib);
        const double x = 0.5 * (a.Saw(hz * 0.997) + b.Saw(hz * 1.003));
        const double cutoff = 1800.0 + 3200.0 * std::exp(-t / 0.06) + 600.0 * env.Level(t, gate);
        Add(out, start + i, tone.Low(x, cutoff, 0.9) * env.Level(t, gate) * amp);
    }
}

// The room every effect sits in, very small, so the sounds do not feel pasted on.
void Room(Stereo& s, double wet) {
    Reverb room(0.7, 0.45);
    Stereo in(s.Frames());
    in.left = s.left;
    in.right = s.left;
    Stereo reverb = ProcessOnce(in, room);
    for (size_t i = 0; i < s.Frames(); ++i) s.left[i] += (reverb.left[i] + reverb.right[i]) * 0.5 * wet;
}

// Gently ends whatever is left at the end of the buffer.
void FadeTail(Stereo& s, double seconds) {
    const size_t n = std::min(s.Frames(), Samples(seconds));
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        s.left[s.Frames() - n + i] *= 1.0 - x * x;
    }
}

}  // namespace

Stereo ButtonClick() {
    // A soft, round "tock": a quick downward blip on a tiny tick of noise.
    Stereo s(Samples(0.09));
    Rng rng(1);
    Svf tick;
    Oscillator body, overtone;
    for (size_t i = 0; i < s.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 1050.0 * (1.0 + 0.7 * std::exp(-t / 0.004));
        const double attack = std::min(1.0, t / 0.0006);
        double v = body.Sine(hz) * std::exp(-t / 0.014) * attack;
        v += 0.25 * overtone.Sine(hz * 2.71) * std::exp(-t / 0.005) * attack;
        v += 0.35 * tick.Band(rng.Bipolar(), 4200.0, 1.0) * std::exp(-t / 0.0015);
        s.left[i] = v;
    }
    FadeTail(s, 0.02);
    return s;
}

Stereo PanelOpen() {
    // Up: a rising swish and bubble, and two chimes climbing a fourth.
    Stereo s(Samples(0.55));
    Whoosh(s, 0.0, 0.22, 700.0, 3200.0, 0.35, 2);
    Slide(s, 0.0, 0.1, 420.0, 980.0, 0.6);
    Bell(s, 0.05, 1318.5, 0.35, 0.09);  // E6
    Bell(s, 0.11, 1760.0, 0.42, 0.12);  // A6
    Room(s, 0.5);
    FadeTail(s, 0.1);
    return s;
}

Stereo PanelClose() {
    // The same gesture turned round and a little softer: down a fourth.
    Stereo s(Samples(0.5));
    Whoosh(s, 0.0, 0.2, 2800.0, 650.0, 0.3, 3);
    Slide(s, 0.0, 0.1, 900.0, 380.0, 0.55);
    Bell(s, 0.04, 1760.0, 0.3, 0.08);   // A6
    Bell(s, 0.10, 1318.5, 0.34, 0.11);  // E6
    Room(s, 0.5);
    FadeTail(s, 0.1);
    return s;
}

Stereo SuccessFanfare() {
    // A run-up G-C-E-G into a held C major chord with a drum hit, a cymbal and sparkles.
    Stereo s(Samples(2.6));
    const double step = 0.105;
    const double pickup[] = {67, 72, 76, 79};
    for (int k = 0; k < 4; ++k) Brass(s, k * step, step * 0.75, pickup[k], 0.3, false);
    const double chordAt = 4 * step;
    for (double midi : {72.0, 76.0, 79.0, 84.0}) Brass(s, chordAt, 1.15, midi, 0.2, true);
    Brass(s, chordAt, 1.15, 48.0, 0.22, false);

    Rng rng(4);
    {
        // A deep drum under the chord.
        const size_t start = Samples(chordAt);
        double phase = 0;
        for (size_t i = 0; i < Samples(0.6); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += (62.0 + 70.0 * std::exp(-t / 0.04)) / kRate;
            Add(s, start + i, std::sin(2.0 * kPi * phase) * std::exp(-t / 0.22) * 0.55);
        }
        // A crash cymbal.
        Svf high;
        for (size_t i = 0; i < Samples(2.0); ++i) {
            const double t = static_cast<double>(i) / kRate;
            Add(s, start + i, high.High(rng.Bipolar(), 5500.0) * std::exp(-t / 0.5) * 0.16);
        }
    }
    // Sparkles high over the chord, from the C major pentatonic.
    const double sparkle[] = {96, 98, 100, 103, 105, 108};
    for (int k = 0; k < 11; ++k) {
        const double at = chordAt + 0.08 + k * 0.1 + rng.Range(0.0, 0.04);
        Bell(s, at, MidiToHz(sparkle[rng.Int(0, 6)]), 0.1 * (1.0 - 0.06 * k), 0.07);
    }
    Room(s, 0.9);
    FadeTail(s, 0.3);
    return s;
}

Stereo FailSting() {
    // Four falling semitones on a muted horn, the last one held and wobbling: a lost run,
    // but said with a smile.
    Stereo s(Samples(2.0));
    const double notes[] = {62, 61, 60, 59};  // D4 C#4 C4 B3
    const double lengths[] = {0.26, 0.26, 0.26, 0.95};
    double at = 0.0;
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        const double gate = lengths[k] - 0.03;
        const Adsr env{0.03, 0.06, 0.85, 0.14};
        const size_t start = Samples(at);
        const size_t n = Samples(env.Length(gate));
        Oscillator saw, square;
        Svf wah;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double wobble = last && t > 0.15 ? 0.35 * std::sin(2.0 * kPi * 6.0 * (t - 0.15)) : 0.0;
            const double droop = last ? -0.5 * std::max(0.0, t - 0.5) : 0.0;
            const double hz = MidiToHz(notes[k] + wobble + droop);
            const double x = 0.7 * saw.Saw(hz) + 0.3 * square.Pulse(hz, 0.5);
            // The mute opens and closes on every note: "wah".
            const double open = std::sin(kPi * std::min(1.0, t / std::min(gate, 0.3)));
            const double cutoff = last ? 450.0 + 1100.0 * (0.6 + 0.4 * std::sin(2.0 * kPi * 3.0 * t)) *
                                                     std::exp(-std::max(0.0, t - 0.3) / 0.8)
                                       : 400.0 + 1200.0 * open;
            Add(s, start + i, wah.Low(x, cutoff, 2.4) * env.Level(t, gate) * 0.5);
        }
        at += lengths[k];
    }
    Room(s, 0.6);
    FadeTail(s, 0.25);
    return s;
}

}  // namespace SoundGen
