#include "platform/anim/CameraNoise.h"

#include "platform/core/Reflection.h"

#include <cmath>

namespace Platform {

namespace {
// Two waves per channel at a ratio that never repeats exactly, each channel with phases of
// its own, read as smooth and irregular.
constexpr float kPhaseA[6] = {0.0f, 1.7f, 3.1f, 4.4f, 2.3f, 5.5f};
constexpr float kPhaseB[6] = {2.9f, 0.6f, 5.0f, 1.2f, 3.8f, 0.2f};
constexpr float kRatio = 2.371f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void CameraNoise::Reflect(FieldVisitor& v) {
    v("amplitudeGain", amplitudeGain);
    v("frequencyGain", frequencyGain);
    v("positionAmplitude", positionAmplitude);
    v("rotationAmplitude", rotationAmplitude);
    v("frequency", frequency);
}

void CameraNoise::Advance(float deltaTime) {
    // Each wave counts its own cycles, wrapped, so the phase stays precise over a long
    // session without a jump.
    const float cycles = deltaTime * frequency * frequencyGain;
    slow_ = std::fmod(slow_ + cycles, 1.0f);
    fast_ = std::fmod(fast_ + cycles * kRatio, 1.0f);
}

float CameraNoise::Channel(int i) const {
    return 0.6f * std::sin(kTwoPi * slow_ + kPhaseA[i]) + 0.4f * std::sin(kTwoPi * fast_ + kPhaseB[i]);
}

Vec3 CameraNoise::PositionOffset() const {
    if (amplitudeGain == 0) return Vec3(0);
    return amplitudeGain * Vec3(positionAmplitude.x * Channel(0), positionAmplitude.y * Channel(1),
                                positionAmplitude.z * Channel(2));
}

Quat CameraNoise::RotationOffset() const {
    if (amplitudeGain == 0) return Quat(1, 0, 0, 0);
    return Euler(amplitudeGain * rotationAmplitude.x * Channel(3),
                 amplitudeGain * rotationAmplitude.y * Channel(4),
                 amplitudeGain * rotationAmplitude.z * Channel(5));
}

}  // namespace Platform
