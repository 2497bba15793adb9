/*
 * Synthesizes two stereo background loops from filtered noise, oscillators and random draws.
 * Continuous layers are made one fade longer than the loop, and WrapWithCrossfade folds that extra
 * tail over the start; separate events such as bird calls and cheers are added to a buffer of
 * exactly the loop's length and wrap round its end. Each layer is then brought to its own loudness
 * and the two are mixed. One generator with a fixed starting number runs through a whole bed, so
 * adding, removing or reordering a draw changes everything drawn after it.
 */
#include "Ambience.h"

#include "Loudness.h"

namespace SoundGen {
namespace {

// Length of the extra tail. WrapWithCrossfade shortens the fade if the loop itself is shorter than
// this.
constexpr double kFadeSeconds = 2.5;

// Applies the difference between target and measured loudness as one gain: a buffer at -26 brought
// to -20 gets +6 dB, about twice the amplitude.
void SetLoudness(Stereo& s, double lufs) {
    Scale(s, DbToGain(lufs - Loudness(s, 2)));
}

// Adds to what is already there, so voices can overlap. Callers may pass frames beyond the end and
// rely on AddWrapped to carry them round to the start.
void AddPanned(Stereo& out, size_t frame, double value, double pan) {
    double l, r;
    PanGains(pan, l, r);
    AddWrapped(out.left, frame, value * l);
    AddWrapped(out.right, frame, value * r);
}

// --- park --------------------------------------------------------------------------------

// One whistled note gliding from `fromHz` to `toHz`, rounded at both ends.
void Chirp(Stereo& out, size_t start, double seconds, double fromHz, double toHz, double amp, double pan,
           double vibratoHz, double vibratoDepth, OnePole& air, double airHz) {
    // The glide is even in pitch rather than in hertz: from 3000 to 4350 Hz the halfway point is
    // 3000 x sqrt(1.45), about 3612 Hz. Both frequencies must be above zero. The squared sine is
    // zero at the start and fades out again at the end, so notes do not click.
    const size_t n = Samples(seconds);
    Oscillator osc;
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        const double t = static_cast<double>(i) / kRate;
        const double hz =
            fromHz * std::pow(toHz / fromHz, x) * (1.0 + vibratoDepth * std::sin(2.0 * kPi * vibratoHz * t));
        const double env = std::pow(std::sin(kPi * x), 2.0);
        // The overtone is taken from the oscillator's own phase, doubled, so it stays an octave
        // above the note through glide and vibrato.
        const double phase = osc.Phase();
        const double v = osc.Sine(hz) + 0.12 * std::sin(4.0 * kPi * phase);
        AddPanned(out, start + i, air.Low(v * env * amp, airHz), pan);
    }
}

// A call of one of four kinds of bird, at a distance: far birds are quieter and duller.
void BirdCall(Stereo& out, size_t start, int kind, double distance, double pan, Rng& rng) {
    // At distance 0 this gives 0.9 and 9000 Hz, at distance 1 it gives 0.25 and 4000 Hz. The one
    // air filter is shared by all notes of a call, so its state carries on from note to note.
    const double amp = 0.9 - 0.65 * distance;
    const double airHz = 9000.0 - 5000.0 * distance;
    OnePole air;
    switch (kind) {
        case 0: {  // tweet-tweet
            const int count = rng.Int(2, 5);
            const double base = rng.Range(3000.0, 3600.0);
            for (int k = 0; k < count; ++k)
                Chirp(out, start + Samples(0.16 * k), 0.075, base, base * 1.45, amp, pan, 0, 0, air, airHz);
            break;
        }
        case 1: {  // a quick falling trill
            const int count = rng.Int(9, 15);
            const double base = rng.Range(4800.0, 5600.0);
            for (int k = 0; k < count; ++k) {
                // Each note starts a little lower and quieter than the one before: at k = 10 the
                // pitch is 88 % of the base and the level 70 %. The notes last 0.03 s and start
                // 0.045 s apart, which leaves short gaps.
                const double hz = base * (1.0 - 0.012 * k);
                Chirp(out, start + Samples(0.045 * k), 0.03, hz * 1.08, hz * 0.92, amp * (1.0 - 0.03 * k),
                      pan, 0, 0, air, airHz);
            }
            break;
        }
        case 2: {  // a two-note whistle, high then low
            const double hi = rng.Range(3100.0, 3500.0);
            Chirp(out, start, 0.32, hi, hi * 0.97, amp * 0.8, pan, 7.0, 0.004, air, airHz);
            Chirp(out, start + Samples(0.42), 0.38, hi * 0.8, hi * 0.78, amp * 0.8, pan, 7.0, 0.006, air,
                  airHz);
            break;
        }
        default: {  // a warble
            const double centre = rng.Range(2600.0, 3200.0);
            // The vibrato makes the warble: 18 % at 14 Hz swings a 3000 Hz note by about 540 Hz
            // either way.
            Chirp(out, start, rng.Range(0.5, 0.8), centre, centre * 1.1, amp * 0.7, pan, 14.0, 0.18, air,
                  airHz);
            break;
        }
    }
}

Stereo WindAndLeaves(size_t frames, size_t loopFrames, Rng& rng) {
    Stereo bed(frames);
    // The gusts are timed by the loop, not by the longer buffer, so the tail that is folded over
    // the start has the same gust strength as the start.
    const double loop = static_cast<double>(loopFrames) / kRate;
    for (int side = 0; side < 2; ++side) {
        Buffer& out = side == 0 ? bed.left : bed.right;
        Svf wind, leaves;
        OnePole brown;
        // Shifts the two slower swells on the right side, so gusts seem to move across; the
        // fastest swell is common to both.
        const double offset = side * 0.9;
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Gusts: slow swells whose periods divide the loop, so they line up at the seam.
            const double gust = 0.55 + 0.22 * std::sin(2.0 * kPi * 3.0 * t / loop + offset) +
                                0.14 * std::sin(2.0 * kPi * 7.0 * t / loop + 1.3 + offset) +
                                0.09 * std::sin(2.0 * kPi * 17.0 * t / loop + 2.1);
            const double white = rng.Bipolar();
            const double low = brown.Low(white, 400.0);
            // The three swells add up to 0.45, so gust stays between 0.1 and 1.0. It opens the
            // filter, from 232 to 700 Hz, and also raises the level.
            const double w = wind.Low(low * 3.0, 180.0 + 520.0 * gust, 1.2) * gust;
            // Leaves are heard only above a gust of 0.45. The clamp must come before the square,
            // or lulls would rustle too.
            const double rustle =
                leaves.Band(white, 5200.0, 0.5) * std::pow(std::max(0.0, gust - 0.45), 2.0) * 1.6;
            out[i] = w + rustle;
        }
    }
    return bed;
}

// --- crowd ---------------------------------------------------------------------------------

struct Vowel {
    double f1, f2;
};
// Centre frequencies in Hz of the two bands that shape a voice. Cheer picks entries 0 and 5 by
// number, so the order matters.
constexpr Vowel kVowels[] = {{800, 1200}, {500, 1900}, {320, 2300}, {500, 900}, {350, 800}, {650, 1700}};

// One person chatting: words of a few syllables with pauses between them, a voice of
// their own, far enough away that no word can be made out.
void Chatter(Stereo& out, size_t frames, Rng& rng) {
    const bool higher = rng.Chance(0.5);
    const double f0 = higher ? rng.Range(180.0, 250.0) : rng.Range(95.0, 140.0);
    const double formantScale = higher ? 1.15 : 1.0;
    const double gain = rng.Range(0.3, 1.0);
    const double pan = rng.Range(-0.9, 0.9);
    Oscillator glottis(rng.Uniform());
    Svf first, second, distance;
    OnePole gateSmooth, f1Smooth, f2Smooth;
    // Starts the gliding formants at middling values, so the first syllable does not sweep in from
    // far away.
    f1Smooth.Reset(500);
    f2Smooth.Reset(1500);

    // A random start keeps the speakers from all beginning together. This one index runs through
    // words and pauses, and every inner loop checks it, so a speaker may stop mid-syllable at the
    // end of the buffer.
    size_t i = Samples(rng.Range(0.0, 1.5));
    while (i < frames) {
        const int syllables = rng.Int(2, 6);
        const double wordPitch = rng.Range(0.9, 1.15);
        for (int s = 0; s < syllables && i < frames; ++s) {
            const size_t len = Samples(rng.Range(0.11, 0.26));
            const Vowel v = kVowels[rng.Int(0, 6)];
            for (size_t k = 0; k < len && i < frames; ++k, ++i) {
                const double x = static_cast<double>(k) / static_cast<double>(len);
                // Pitch falls over a word, as speech does.
                const double hz = f0 * wordPitch * (1.0 - 0.12 * (s + x) / syllables);
                const double src = glottis.Saw(hz) + 0.2 * rng.Bipolar();
                // The gate drops to 0.2 for the last fifth of a syllable, which separates it from
                // the next; the smoothing turns the steps into ramps.
                const double open = gateSmooth.Low(x < 0.8 ? 1.0 : 0.2, 28.0);
                const double a = first.Band(src, f1Smooth.Low(v.f1 * formantScale, 30.0), 4.0);
                const double b = second.Band(src, f2Smooth.Low(v.f2 * formantScale, 30.0), 5.0);
                const double voice = distance.Low(a + 0.6 * b, 2400.0) * open * gain;
                AddPanned(out, i, voice, pan);
            }
        }
        const size_t pause = Samples(rng.Range(0.15, 1.3));
        // The voice keeps running while the gate closes, so the last syllable dies away instead of
        // being cut off.
        for (size_t k = 0; k < pause && i < frames; ++k, ++i) {
            const double open = gateSmooth.Low(0.0, 28.0);
            const double src = glottis.Saw(f0) + 0.2 * rng.Bipolar();
            const double voice = distance.Low(first.Band(src, 500.0, 4.0), 2400.0) * open * gain;
            AddPanned(out, i, voice, pan);
        }
    }
}

// A wave of cheering and clapping somewhere down the track.
void Cheer(Stereo& out, size_t start, Rng& rng) {
    const double seconds = 2.6;
    const size_t n = Samples(seconds);
    for (int v = 0; v < 12; ++v) {
        const double f0 = rng.Range(180.0, 320.0);
        const double pan = rng.Range(-0.8, 0.8);
        const double delay = rng.Range(0.0, 0.35);
        const Vowel vowel = kVowels[rng.Chance(0.7) ? 0 : 5];
        Oscillator glottis(rng.Uniform());
        Svf first, second, distance;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate - delay;
            if (t < 0) continue;
            // Rises over 0.25 s, holds until 0.4 s, then decays: 0.7 s later it is at 37 %. The
            // random delay keeps the twelve voices from starting as one.
            const double env = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.4) / 0.7);
            const double hz =
                f0 * (1.0 + 0.12 * std::min(1.0, t / 0.3)) * (1.0 + 0.01 * std::sin(2 * kPi * 5.0 * t));
            const double src = glottis.Saw(hz) + 0.3 * rng.Bipolar();
            const double a =
                first.Band(src, vowel.f1 * 1.1, 4.0) + 0.6 * second.Band(src, vowel.f2 * 1.1, 5.0);
            AddPanned(out, start + i, distance.Low(a, 2600.0) * env * 0.5, pan);
        }
    }
    // Claps: many hands, each a short bandpassed burst.
    const int claps = 70;
    for (int c = 0; c < claps; ++c) {
        // The latest clap starts 2.3 s in and lasts 0.05 s, so the clapping ends within the
        // cheer's 2.6 s.
        const size_t at = start + Samples(rng.Range(0.15, seconds - 0.3));
        const double pan = rng.Range(-0.9, 0.9);
        const double amp = rng.Range(0.2, 0.6) * std::exp(-static_cast<double>(at - start) / kRate / 1.6);
        Svf band;
        const double centre = rng.Range(1100.0, 2400.0);
        for (size_t i = 0; i < Samples(0.05); ++i) {
            const double t = static_cast<double>(i) / kRate;
            AddPanned(out, at + i, band.Band(rng.Bipolar(), centre, 1.4) * std::exp(-t / 0.008) * amp, pan);
        }
    }
}

}  // namespace

Stereo ParkAmbience(double loopSeconds) {
    const size_t loopFrames = Samples(loopSeconds);
    const size_t fadeFrames = Samples(kFadeSeconds);
    Rng rng(101);
    Stereo wind = WindAndLeaves(loopFrames + fadeFrames, loopFrames, rng);
    HighPass clean(90.0);
    // Filtered before the fold, so the filter's settling at the first frames lies where the start
    // is still faded down.
    Stereo bed = ProcessOnce(wind, clean);
    WrapWithCrossfade(bed, loopFrames, fadeFrames);

    // Birds go straight into a buffer the loop's length, wrapping round its end, so no
    // call is cut or faded at the seam.
    Stereo birds(loopFrames);
    // One home position per kind of bird, varied a little with each call. A further kind needs an
    // entry here as well as a case in BirdCall.
    const double kindPan[] = {-0.6, 0.5, 0.15, -0.2};
    double t = 0.4;
    while (t < loopSeconds) {
        const int kind = rng.Int(0, 4);
        const double distance = rng.Range(0.0, 1.0);
        BirdCall(birds, Samples(t), kind, distance, kindPan[kind] + rng.Range(-0.25, 0.25), rng);
        // Calls last at most about 0.8 s and start at least 0.9 s apart, so one ends before the
        // next. Only a late call that wraps round can meet the first one at 0.4 s.
        t += rng.Range(0.9, 2.8);
    }
    // The birds sit a little above the wind.
    SetLoudness(bed, -20.0);
    SetLoudness(birds, -22.0);
    Mix(bed, birds, 1.0);
    return bed;
}

Stereo CrowdAmbience(double loopSeconds) {
    const size_t loopFrames = Samples(loopSeconds);
    const size_t fadeFrames = Samples(kFadeSeconds);
    const size_t frames = loopFrames + fadeFrames;
    Rng rng(202);
    Stereo murmur(frames);
    for (int person = 0; person < 28; ++person) Chatter(murmur, frames, rng);
    // The low hum of a crowd in the open.
    for (int side = 0; side < 2; ++side) {
        Buffer& out = side == 0 ? murmur.left : murmur.right;
        OnePole a, b;
        // Two low-passes in a row give a steeper fall than one, and separate noise for each side
        // keeps the hum wide.
        for (size_t i = 0; i < frames; ++i) out[i] += b.Low(a.Low(rng.Bipolar(), 500.0), 300.0) * 0.8;
    }
    WrapWithCrossfade(murmur, loopFrames, fadeFrames);

    Stereo cheers(loopFrames);
    // In a 30 s loop the cheers start at 8.4 s and 22.2 s, which leaves 13.8 s and, across the
    // seam, 16.2 s between them.
    Cheer(cheers, Samples(loopSeconds * 0.28), rng);
    Cheer(cheers, Samples(loopSeconds * 0.74), rng);
    // Loudness of the cheers is gated to the moments they sound, so this puts them a
    // little over the murmur.
    SetLoudness(murmur, -20.0);
    SetLoudness(cheers, -20.0);
    Mix(murmur, cheers, 1.0);
    return murmur;
}

}  // namespace SoundGen
