#pragma once
// A decorative effect that switches itself off (and a second one with it) when the shoe
// runs through.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace RunnerTools::Scripts {

class ParticleTrigger : public Platform::Component {
public:
    void Reflect(Platform::FieldVisitor& v) override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    // Switched off together with this one; none by default.
    Platform::Ref<Platform::SceneNode> _otherParticle;
};
SR_DECLARE_COMPONENT(ParticleTrigger);

}  // namespace RunnerTools::Scripts
