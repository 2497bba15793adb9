#pragma once
// The game's one random generator, seedable for tests and the autoplayer.
#include <cstdint>

namespace Platform {

class Random {
public:
    static void InitState(uint64_t seed);
    // An integer in [min, max): the upper bound is excluded; min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max], both bounds included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

}  // namespace Platform
