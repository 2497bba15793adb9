#pragma once
// Background beds for the run, played quietly under the game: a park (wind, leaves,
// birds) and a crowd along the track (murmur, now and then a cheer). Both loop without a
// seam.
#include "Dsp.h"

namespace SoundGen {

Stereo ParkAmbience(double loopSeconds);
Stereo CrowdAmbience(double loopSeconds);

}  // namespace SoundGen
