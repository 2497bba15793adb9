#pragma once
// The building blocks of every generated sound: a random generator that gives the same
// numbers on every machine, band-limited oscillators, envelopes, filters, a small reverb,
// an echo and a look-ahead limiter. Everything works in double precision on plain sample
// vectors at one rate; nothing here knows about files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace SoundGen {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

using Buffer = std::vector<double>;

// Left and right channels of equal length; effects use only `left`.
struct Stereo {
    Buffer left, right;
    explicit Stereo(size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
    size_t Frames() const { return left.size(); }
};

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}
inline double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline size_t Samples(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kRate));
}

// splitmix64: tiny, well mixed, and the same sequence everywhere (the standard library's
// distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // [lo, hi)
    int Int(int lo, int hi) {
        return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
    }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t state_;
};

// Corrects the two samples around a jump of a naive saw or pulse, which removes most of
// the aliasing that makes raw chip waves sound gritty at high notes.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    explicit Oscillator(double phase = 0) : phase_(phase) {}
    double Sine(double hz) { return Step(hz, std::sin(2.0 * kPi * phase_)); }
    double Triangle(double hz) { return Step(hz, 4.0 * std::abs(phase_ - 0.5) - 1.0); }
    double Saw(double hz) {
        const double dt = std::min(hz / kRate, 0.5);
        return Step(hz, 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt));
    }
    // duty: the share of the period spent high (0.5 is a square).
    double Pulse(double hz, double duty) {
        const double dt = std::min(hz / kRate, 0.5);
        double v = phase_ < duty ? 1.0 : -1.0;
        v += PolyBlep(phase_, dt);
        double shifted = phase_ + 1.0 - duty;
        if (shifted >= 1.0) shifted -= 1.0;
        v -= PolyBlep(shifted, dt);
        // Keeps the average at zero whatever the duty.
        return Step(hz, v - (2.0 * duty - 1.0));
    }
    double Phase() const { return phase_; }

private:
    double Step(double hz, double value) {
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return value;
    }
    double phase_;
};

// Attack, decay to sustain, hold while the gate is open, then release. Straight attack,
// curved decay and release (they sound natural on short notes).
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;

    double Level(double t, double gate) const {
        if (t < 0) return 0;
        if (t < gate) return Held(t);
        const double r = t - gate;
        if (r >= release) return 0;
        const double x = 1.0 - r / release;
        return Held(gate) * x * x;
    }
    // Length of the sound for a gate, release included.
    double Length(double gate) const { return gate + release; }

private:
    double Held(double t) const {
        if (t < attack) return attack > 0 ? t / attack : 1.0;
        const double d = t - attack;
        if (d >= decay) return sustain;
        const double x = 1.0 - d / decay;
        return sustain + (1.0 - sustain) * x * x;
    }
};

// A state-variable filter (trapezoidal form): stable while its cutoff moves every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoffHz, double q) {
        const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kRate);
        const double g = std::tan(kPi * fc / kRate);
        const double k = 1.0 / std::max(q, 0.05);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }
    double Low(double x, double hz, double q = 0.7071) { return Process(x, hz, q).low; }
    double Band(double x, double hz, double q = 0.7071) { return Process(x, hz, q).band; }
    double High(double x, double hz, double q = 0.7071) { return Process(x, hz, q).high; }

private:
    double ic1_ = 0, ic2_ = 0;
};

// One-pole smoothing, for control values and gentle tone shaping.
class OnePole {
public:
    double Low(double x, double hz) {
        const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
        y_ += a * (x - y_);
        return y_;
    }
    double High(double x, double hz) { return x - Low(x, hz); }
    void Reset(double v) { y_ = v; }

private:
    double y_ = 0;
};

// Adds `value` at `index`, wrapping round the buffer: sounds written past the end of a
// loop come back in at its start, so the loop's seam carries the same tails as any bar.
inline void AddWrapped(Buffer& b, size_t index, double value) {
    b[index % b.size()] += value;
}

// Constant-power pan: -1 left, 0 centre, 1 right.
inline void PanGains(double pan, double& l, double& r) {
    const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
    l = std::cos(a);
    r = std::sin(a);
}

// A plate-like room: parallel combs into series all-passes per channel, with slightly
// different lengths left and right for width.
class Reverb {
public:
    explicit Reverb(double size = 0.8, double damping = 0.3) {
        static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int allpasses[] = {556, 441, 341, 225};
        for (int side = 0; side < 2; ++side) {
            for (int c : combs)
                comb_[side].push_back(Comb(static_cast<size_t>(c + side * 23), size, damping));
            for (int a : allpasses) allpass_[side].push_back(Delay(static_cast<size_t>(a + side * 23)));
        }
    }
    void Process(double inL, double inR, double& outL, double& outR) {
        const double in = (inL + inR) * 0.015;
        outL = Side(0, in);
        outR = Side(1, in);
    }

private:
    struct Delay {
        explicit Delay(size_t n) : data(n, 0.0) {}
        Buffer data;
        size_t at = 0;
    };
    struct Comb : Delay {
        Comb(size_t n, double fb, double damp) : Delay(n), feedback(fb), damping(damp) {}
        double feedback, damping, store = 0;
    };
    double Side(int side, double in) {
        double out = 0;
        for (Comb& c : comb_[side]) {
            const double y = c.data[c.at];
            c.store = y * (1.0 - c.damping) + c.store * c.damping;
            c.data[c.at] = in + c.store * c.feedback;
            c.at = (c.at + 1) % c.data.size();
            out += y;
        }
        for (Delay& a : allpass_[side]) {
            const double buffered = a.data[a.at];
            const double y = buffered - out;
            a.data[a.at] = out + buffered * 0.5;
            a.at = (a.at + 1) % a.data.size();
            out = y;
        }
        return out;
    }
    std::vector<Comb> comb_[2];
    std::vector<Delay> allpass_[2];
};

// Runs a stereo effect round a loop twice and keeps the second pass, so the effect's
// memory at the start of the loop is what the end of the loop left in it: the loop then
// repeats without a seam. Returns only the effect's output (the dry signal is untouched).
template <class Effect>
Stereo ProcessLooped(const Stereo& in, Effect& effect) {
    const size_t n = in.Frames();
    Stereo out(n);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            double l, r;
            effect.Process(in.left[i], in.right[i], l, r);
            if (pass == 1) {
                out.left[i] = l;
                out.right[i] = r;
            }
        }
    return out;
}

// The same for one-off sounds that simply end, in one pass; the buffer must already leave
// room for the tail.
template <class Effect>
Stereo ProcessOnce(const Stereo& in, Effect& effect) {
    Stereo out(in.Frames());
    for (size_t i = 0; i < in.Frames(); ++i)
        effect.Process(in.left[i], in.right[i], out.left[i], out.right[i]);
    return out;
}

// Ping-pong echo with a darker repeat each time round.
class Echo {
public:
    Echo(double seconds, double feedback, double toneHz)
        : left_(Samples(seconds), 0.0), right_(Samples(seconds), 0.0), feedback_(feedback), toneHz_(toneHz) {}
    void Process(double inL, double inR, double& outL, double& outR) {
        const double dl = left_[at_];
        const double dr = right_[at_];
        left_[at_] = toneL_.Low((inL + inR) * 0.5 + dr * feedback_, toneHz_);
        right_[at_] = toneR_.Low(dl * feedback_, toneHz_);
        at_ = (at_ + 1) % left_.size();
        outL = dl;
        outR = dr;
    }

private:
    Buffer left_, right_;
    size_t at_ = 0;
    double feedback_, toneHz_;
    OnePole toneL_, toneR_;
};

// Takes away rumble under `hz` that small speakers cannot play and that would only use up
// headroom.
class HighPass {
public:
    explicit HighPass(double hz) : hz_(hz) {}
    void Process(double inL, double inR, double& outL, double& outR) {
        outL = left_.High(inL, hz_);
        outR = right_.High(inR, hz_);
    }

private:
    double hz_;
    Svf left_, right_;
};

// Brings every sample under `ceilingDb` without audible clicks: the gain starts falling
// `lookaheadSeconds` before a peak and recovers over `releaseSeconds`. With `looped` the
// gain curve wraps round the buffer, so a loop's seam is treated like any other moment.
void Limit(Stereo& s, bool stereo, double ceilingDb, bool looped, double lookaheadSeconds = 0.004,
           double releaseSeconds = 0.12);

// Sample peak over both channels (only `left` when not stereo).
double Peak(const Stereo& s, bool stereo);

// Scales both channels by a gain.
void Scale(Stereo& s, double gain);

// Sums `src` into `dst` times a gain.
void Mix(Stereo& dst, const Stereo& src, double gain);

// Loops rendered past their end: the part after `loopFrames` is cross-faded into the start
// over `fadeFrames`, and the buffer is cut to the loop's length. For sounds that are not
// periodic by construction (noise beds, free-running voices).
void WrapWithCrossfade(Stereo& s, size_t loopFrames, size_t fadeFrames);

}  // namespace SoundGen
