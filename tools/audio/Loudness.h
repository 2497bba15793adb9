#pragma once
// Levels the way a mastering engineer reads them: the sample peak, and loudness on the
// K-weighted, gated scale of ITU-R BS.1770 (LUFS), measured from the samples themselves.
#include "Dsp.h"
#include "OggFile.h"

namespace SoundGen {

struct Levels {
    double peakDb = -200;            // highest sample, dBFS
    double integratedLufs = -200;    // gated loudness of the whole sound
    double maxMomentaryLufs = -200;  // loudest 400 ms
    // The step across the loop's seam (last sample to first) over the typical step between
    // neighbouring samples near it: around 1 for a seamless loop, far more for a click.
    double seamRatio = 0;
};

Levels Measure(const Pcm& pcm);

// Interleaves a buffer as 32-bit float samples (one channel takes `left` only).
Pcm ToPcm(const Stereo& s, int channels);
// Integrated loudness of a buffer, LUFS.
double Loudness(const Stereo& s, int channels);

}  // namespace SoundGen
