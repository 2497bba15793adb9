#pragma once
// A 3D coin that can fly: it pops up from its start, waits its turn in the burst, and
// flies to its end while shrinking to a fifth of its size; once it has flown it spins
// about its own x axis for good.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

#include <functional>

namespace RunnerTools::Scripts {

class Money3D : public Platform::Component {
public:
    float rotateSpeed = 360;  // spin in degrees per second about the coin's own x axis; 360 by default

    void Reflect(Platform::FieldVisitor& v) override;
    void Update() override;

    // The flight of coin number `i` of a burst, in its parent's space: it rises from
    // startPosition along its up direction by a random 10-100% of spawnRange over
    // spawnDuration while growing back to its size over scaleDuration, then flies to
    // endPosition over UIMoveDuration; completeCallback runs when it arrives. Later coins
    // wait i x 0.01 s before rising and i x 0.05 s before flying.
    void StartAnimation(Platform::Vec3 startPosition, Platform::Vec3 endPosition, int i, float spawnRange,
                        float spawnDuration = 0.5f, float scaleDuration = 0.5f, float UIMoveDuration = 1.2f,
                        std::function<void()> completeCallback = {});

    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;  // the flight has started; the coin spins only then
};
SR_DECLARE_COMPONENT(Money3D);

}  // namespace RunnerTools::Scripts
