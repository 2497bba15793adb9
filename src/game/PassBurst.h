#pragma once
// A burst of an effect where the shoe runs through this node's trigger: the sparkle of a
// gate taken. The burst is drawn by the scene's shared bursts (BurstEffects); a scene
// without them shows none. List it before a component that switches the node off on the
// same contact (a gate does), or it never hears of the contact.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/NodeTemplate.h"

namespace RunnerTools::Scripts {

class PassBurst : public Platform::Component {
public:
    Platform::NodeTemplate* effect = nullptr;  // the burst's look; none (nothing shown) by default
    Platform::Vec3 offset{0, 0, 0};            // from the node to the burst, in the node's axes; none

    void Reflect(Platform::FieldVisitor& v) override;
    void OnTriggerEnter(Platform::Collider& other) override;
};
SR_DECLARE_COMPONENT(PassBurst);

}  // namespace RunnerTools::Scripts
