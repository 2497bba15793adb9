/*
 * Measures interleaved samples: the peak, the gated loudness, the loudest block and how hard the
 * loop's seam jumps. Measure filters one channel at a time, adds the squared results per frame and
 * cuts that total into overlapping blocks, which feed both loudness figures; the seam figure comes
 * from the unfiltered samples. Loudness is the short way in for generated buffers: it converts
 * with ToPcm, then measures. Silence reads as -200 rather than minus infinity, so callers can test
 * for it.
 */
#include "Loudness.h"

#include "Dsp.h"

#include <cmath>

namespace SoundGen {
namespace {

// Holds coefficients already divided by a0, plus the filter's memory. Run must see one channel's
// samples in order, so a second channel needs its own instance.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        const double y = b0 * x + z1;
        // Must read z2 before the next line overwrites it.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages for any sample rate: a high shelf that models the head, then
// a high-pass that ignores rumble.
void KWeighting(double rate, Biquad& shelf, Biquad& highPass) {
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        // The tangent cancels the frequency warping of the bilinear transform, so the corner stays
        // at f0 whatever the sample rate.
        const double k = std::tan(kPi * f0 / rate);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf = Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                       (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate);
        const double a0 = 1.0 + k / q + k * k;
        // The numerator sums to zero (1 - 2 + 1), so a constant offset adds nothing to the
        // loudness once the filter has settled.
        highPass = Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
}

double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

}  // namespace

Levels Measure(const Pcm& pcm) {
    Levels levels;
    const size_t frames = pcm.Frames();
    const size_t channels = static_cast<size_t>(pcm.channels);
    if (frames < 2 || channels == 0) return levels;

    double peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    levels.peakDb = GainToDb(peak);

    // Squared K-weighted samples summed over channels (front channels weigh 1).
    std::vector<double> power(frames, 0.0);
    for (size_t c = 0; c < channels; ++c) {
        Biquad shelf{}, highPass{};
        KWeighting(pcm.rate, shelf, highPass);
        for (size_t i = 0; i < frames; ++i) {
            const double y = highPass.Run(shelf.Run(pcm.samples[i * channels + c]));
            power[i] += y * y;
        }
    }
    // 400 ms blocks every 100 ms; a sound shorter than a block counts as one padded block.
    const size_t block = static_cast<size_t>(0.4 * pcm.rate);
    const size_t step = static_cast<size_t>(0.1 * pcm.rate);
    std::vector<double> blocks;
    // prefix[i] is the power of the frames before i, so a block's sum is one subtraction however
    // long the block is.
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + power[i];
    if (frames < block) {
        // Dividing by the full block counts the missing part as silence: 0.1 s of sound reads
        // about 6 dB lower than its own mean.
        blocks.push_back(prefix[frames] / static_cast<double>(block));
    } else {
        for (size_t at = 0; at + block <= frames; at += step)
            blocks.push_back((prefix[at + block] - prefix[at]) / static_cast<double>(block));
    }
    for (double b : blocks) levels.maxMomentaryLufs = std::max(levels.maxMomentaryLufs, ToLufs(b));

    // Gating: blocks under -70 LUFS, then those 10 LU under the mean of the rest, are left out.
    double sum = 0;
    size_t count = 0;
    for (double b : blocks)
        if (ToLufs(b) > -70.0) {
            sum += b;
            ++count;
        }
    if (count > 0) {
        // The mean is taken over energy, not decibels. If the blocks left by the first gate
        // average -20 LUFS, those at -30 or below drop out here.
        const double relativeGate = ToLufs(sum / static_cast<double>(count)) - 10.0;
        double gated = 0;
        size_t kept = 0;
        for (double b : blocks)
            if (ToLufs(b) > -70.0 && ToLufs(b) > relativeGate) {
                gated += b;
                ++kept;
            }
        if (kept > 0) levels.integratedLufs = ToLufs(gated / static_cast<double>(kept));
    }

    // Steps between neighbouring samples over the 50 ms either side of the seam.
    const size_t around = std::min(frames / 2, static_cast<size_t>(0.05 * pcm.rate));
    double localSum = 0, seamStep = 0;
    size_t localCount = 0;
    auto at = [&](size_t frame, size_t c) { return static_cast<double>(pcm.samples[frame * channels + c]); };
    for (size_t c = 0; c < channels; ++c) {
        for (size_t k = 1; k < around; ++k) {
            const double a = at(k, c) - at(k - 1, c);
            const double b = at(frames - k, c) - at(frames - k - 1, c);
            localSum += a * a + b * b;
            localCount += 2;
        }
        seamStep = std::max(seamStep, std::abs(at(0, c) - at(frames - 1, c)));
    }
    const double localRms = std::sqrt(localSum / static_cast<double>(std::max<size_t>(localCount, 1)));
    // Flat or silent edges give 0 instead of a huge ratio. A jump of 0.2 where the typical step is
    // 0.01 gives 20.
    levels.seamRatio = localRms > 1e-9 ? seamStep / localRms : 0.0;
    return levels;
}

// `channels` must be 1 or 2, the two layouts written below. Values are not clipped, so a peak over
// full scale survives into the measurement.
Pcm ToPcm(const Stereo& s, int channels) {
    Pcm pcm;
    pcm.channels = channels;
    pcm.rate = kRate;
    pcm.samples.resize(s.Frames() * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.Frames(); ++i) {
        if (channels == 1) {
            pcm.samples[i] = static_cast<float>(s.left[i]);
        } else {
            pcm.samples[2 * i] = static_cast<float>(s.left[i]);
            pcm.samples[2 * i + 1] = static_cast<float>(s.right[i]);
        }
    }
    return pcm;
}

double Loudness(const Stereo& s, int channels) {
    return Measure(ToPcm(s, channels)).integratedLufs;
}

}  // namespace SoundGen
