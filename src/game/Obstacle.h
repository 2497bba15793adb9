#pragma once
// Something on the track the shoe must not touch. A hit strips one attachment (or fails
// the run when there is none), shakes the camera, pushes the shoe back while it slows to a
// stop, takes its steering away and spins it; once the spin is over, the shoe speeds up
// again, turns on until it faces the road and its steering comes back gradually. The spin
// turns the shoe's own node, which the mover's steering must not write (it steers a parent).
// The obstacle stays: every new entry is a new hit.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace RunnerTools::Scripts {

class PlayerController;
class Shoe;

class Obstacle : public Platform::Component {
public:
    static constexpr float kPushBackMultiplier = -1.5f;  // speed factor while pushed back
    static constexpr float kStopDuration = 1.4f;         // the slow-down to a stop, seconds
    static constexpr float kSpinDuration = 0.7f;         // the spin, seconds
    static constexpr float kSpinAngle = 505;             // degrees of the spin about the vertical axis
    static constexpr float kRecoverDuration = 3.6f;      // speed and steering coming back, seconds
    static constexpr float kSettleDuration = 0.8f;       // the shoe turning to face the road after the spin
    static constexpr float kShakeIntensity = 1;
    static constexpr float kShakeTime = 1;

    void OnTriggerEnter(Platform::Collider& other) override;

private:
    // After the spin: full speed ahead again, and the steering eased back to `steering`.
    static void Recover(const Platform::Ref<Shoe>& shoe, float steering);

    Platform::Ref<Shoe> _shoe;           // the shoe hit last
    float _horizontalMoveLerpSpeed = 0;  // the steering smoothing it is given back
};
SR_DECLARE_COMPONENT(Obstacle);

}  // namespace RunnerTools::Scripts
