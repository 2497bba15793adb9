#pragma once
// A piece of a stage part that does not stand still: a sweeper bar, a sliding pickup. It
// swings its node to and fro about the place it was authored at, on a sine wave along
// `amplitude` (in the parent's space), one full swing every `period` seconds of game time,
// starting `phase` of a swing in. Its clock starts with the level, so every run of a level
// sees the same pattern at the same moment.
//
// It also says "this moves" to whoever looks at a part: everything under a node with a
// MovingPart is redrawn where it is each frame and must not be baked into the static
// track, and a player can ask where it will be a few seconds from now (OffsetAfter).
//
// A period of zero or less cannot swing: it is reported once and the part stands still at
// its authored place.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace RunnerTools::Scripts {

class MovingPart : public Platform::Component {
public:
    Platform::Vec3 amplitude{0, 0, 0};  // the farthest it goes either way, parent's space; none by default
    float period = 2.0f;                // seconds for one swing there and back; 2
    float phase = 0.0f;                 // fraction of a swing already done when the level starts; 0

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Where the node stands `seconds` from now, relative to its authored place, in the
    // parent's space (zero for one that cannot swing).
    Platform::Vec3 OffsetAfter(float seconds) const;
    // How far along the swing it is `seconds` from now: -1 to 1 along `amplitude`.
    float WaveAfter(float seconds) const;
    const Platform::Vec3& RestPosition() const { return restPosition_; }

private:
    bool CanSwing() const { return period > 0.0f; }

    Platform::Vec3 restPosition_{0, 0, 0};
    float elapsed_ = 0.0f;
};
SR_DECLARE_COMPONENT(MovingPart);

}  // namespace RunnerTools::Scripts
