#pragma once
// One of a pair of colour gates on the track: the shoe running through it takes its
// colour, plays its clip, and both gates of the pair disappear.
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace RunnerTools::Scripts {

class ColorGate : public Platform::Component {
public:
    void Reflect(Platform::FieldVisitor& v) override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    Platform::Material* _colorMaterial = nullptr;  // the colour this gate gives; none by default
    Platform::Ref<ColorGate> _otherColorGate;      // the gate beside it, gone with it; none by default
    // Played on the shoe's base when taken; none by default.
    Platform::AnimationClip* _animationClip = nullptr;
};
SR_DECLARE_COMPONENT(ColorGate);

}  // namespace RunnerTools::Scripts
