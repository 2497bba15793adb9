#include "Dsp.h"

#include <deque>

namespace SoundGen {

double Peak(const Stereo& s, bool stereo) {
    double peak = 0;
    for (size_t i = 0; i < s.Frames(); ++i) {
        peak = std::max(peak, std::abs(s.left[i]));
        if (stereo) peak = std::max(peak, std::abs(s.right[i]));
    }
    return peak;
}

void Scale(Stereo& s, double gain) {
    for (auto& v : s.left) v *= gain;
    for (auto& v : s.right) v *= gain;
}

void Mix(Stereo& dst, const Stereo& src, double gain) {
    const size_t n = std::min(dst.Frames(), src.Frames());
    for (size_t i = 0; i < n; ++i) {
        dst.left[i] += src.left[i] * gain;
        dst.right[i] += src.right[i] * gain;
    }
}

void Limit(Stereo& s, bool stereo, double ceilingDb, bool looped, double lookaheadSeconds,
           double releaseSeconds) {
    const size_t n = s.Frames();
    if (n == 0) return;
    const double ceiling = DbToGain(ceilingDb);
    const size_t look = std::max<size_t>(1, Samples(lookaheadSeconds));
    // On a loop the curve is worked out over three turns and the middle one is used, so
    // both ends of the loop see their neighbours across the seam.
    const size_t turns = looped ? 3 : 1;
    const size_t total = n * turns;
    auto peakAt = [&](size_t i) {
        if (looped)
            i %= n;
        else if (i >= n)
            return 0.0;
        double p = std::abs(s.left[i]);
        if (stereo) p = std::max(p, std::abs(s.right[i]));
        return p;
    };
    std::vector<double> need(total);
    for (size_t i = 0; i < total; ++i) {
        const double p = peakAt(i);
        need[i] = p > ceiling ? ceiling / p : 1.0;
    }
    // The lowest gain needed over the next `look` samples (a sliding minimum).
    std::vector<double> held(total);
    std::deque<size_t> window;
    for (size_t i = total + look; i-- > 0;) {
        if (i < total) {
            while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
            window.push_back(i);
        }
        while (!window.empty() && window.front() >= i + look) window.pop_front();
        if (i < total) held[i] = window.empty() ? 1.0 : need[window.front()];
    }
    // Averaging the held curve over the look-ahead keeps it under every peak's need (each
    // value in the window is) and turns the steps into ramps.
    std::vector<double> smooth(total);
    double sum = 0;
    for (size_t i = 0; i < total; ++i) {
        sum += held[i];
        if (i >= look) sum -= held[i - look];
        smooth[i] = sum / static_cast<double>(std::min(i + 1, look));
    }
    const double release = 1.0 - std::exp(-1.0 / (releaseSeconds * kRate));
    double gain = 1.0;
    std::vector<double> curve(total);
    for (size_t i = 0; i < total; ++i) {
        const double target = smooth[i];
        gain = target < gain ? target : gain + (target - gain) * release;
        curve[i] = gain;
    }
    const size_t from = looped ? n : 0;
    for (size_t i = 0; i < n; ++i) {
        s.left[i] *= curve[from + i];
        s.right[i] *= curve[from + i];
    }
}

void WrapWithCrossfade(Stereo& s, size_t loopFrames, size_t fadeFrames) {
    fadeFrames = std::min({fadeFrames, loopFrames, s.Frames() - std::min(s.Frames(), loopFrames)});
    for (size_t i = 0; i < fadeFrames; ++i) {
        // Equal power: the two halves are unrelated noise, so their powers add.
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fadeFrames);
        const double in = std::sin(0.5 * kPi * x);
        const double out = std::cos(0.5 * kPi * x);
        s.left[i] = s.left[i] * in + s.left[loopFrames + i] * out;
        s.right[i] = s.right[i] * in + s.right[loopFrames + i] * out;
    }
    s.left.resize(loopFrames);
    s.right.resize(loopFrames);
}

}  // namespace SoundGen
