#pragma once
// Pops the parts of a panel in one after another, each scaled from nothing to its resting
// size with an overshoot, and then says that the panel is open.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace UI::Panels {

class PanelAnimator : public Platform::Component {
public:
    float individualAnimationDuration =
        0.4f;                               // seconds of one part's pop (the last one's is 1.5 times it); 0.4
    float delayBetweenAnimations = 0.2f;    // seconds between the starts of two pops; 0.2
    bool autoSelectAnimatedObjects = true;  // pop the direct children with an image or a label; true
    // The parts, in popping order, when not chosen automatically; empty. Read on the first open.
    std::vector<Platform::Ref<Platform::SceneNode>> animatedTransforms;

    // Raised when an opening has finished, after its onComplete.
    Platform::Event<> OnAnimationFinished;

    void Reflect(Platform::FieldVisitor& v) override;

    // Every part to scale 0 at once, then the pops; onComplete (may be empty) when the
    // last one has landed, individualAnimationDuration + delayBetweenAnimations * parts
    // seconds of game time after the call.
    void AnimatePanelOpen(std::function<void()> onComplete = {});

private:
    void SetTransforms();

    // Each part's resting scale, recorded on the first open and kept from then on.
    std::vector<Platform::Vec3> _animatedTransformOriginalScales;
    bool _didSetTransforms = false;
};
SR_DECLARE_COMPONENT(PanelAnimator);

}  // namespace UI::Panels
