/*
 * Draws integers and floats from one shared Mersenne Twister with a fixed starting seed, so the
 * same calls in the same order give the same numbers.
 */
#include "platform/core/Random.h"

#include <random>

namespace Platform {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{0x5eed5u};
    return generator;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its bounds, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(d(Generator()));
}

float Random::Value() {
    // 24 bits give every float step in [0, 1], both ends included.
    const uint64_t bits = Generator()() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace Platform
