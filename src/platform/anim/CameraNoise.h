#pragma once
// A hand-held shake for the virtual camera on the same node: a smooth wobble of position
// and rotation about the camera's pose. The amplitude gain is what the game drives (a
// knock sets it to 1 for a second, then back to 0); at 0 the pose is left exactly as it is.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace Platform {

class CameraNoise : public Component {
public:
    float amplitudeGain = 1;                  // scales the whole shake; 0 holds still; 1 by default
    float frequencyGain = 1;                  // scales how fast it shakes; 1 by default
    Vec3 positionAmplitude{0.05f, 0.05f, 0};  // units along the camera's axes at gain 1; 0.05, 0.05, 0
    Vec3 rotationAmplitude{1.5f, 1.5f, 1};    // degrees about the camera's x, y, z at gain 1; 1.5, 1.5, 1
    float frequency = 6;                      // wobbles per second at gain 1; 6 by default

    void Reflect(FieldVisitor& v) override;

    // Moves the shake on; the virtual camera calls it once per frame.
    void Advance(float deltaTime);
    // The offset to add, in the camera's own axes, and the turn to apply after its rotation.
    Vec3 PositionOffset() const;
    Quat RotationOffset() const;

private:
    float Channel(int i) const;
    float slow_ = 0;  // cycles of the slow wave, 0..1
    float fast_ = 0;  // cycles of the fast wave, 0..1
};
SR_DECLARE_COMPONENT(CameraNoise);

}  // namespace Platform
