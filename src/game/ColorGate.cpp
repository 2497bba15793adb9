/*
 * Reacts to the shoe entering the gate's trigger: gives it the colour, plays the clip through the
 * shoe's AnimationController and hides the pair. The checks come first, so a collider that is no
 * shoe, or a gate without a colour, changes nothing.
 */
#include "game/ColorGate.h"

#include "game/AnimationController.h"
#include "game/Shoe.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"

namespace RunnerTools::Scripts {

using Platform::Log;

void ColorGate::Reflect(Platform::FieldVisitor& v) {
    v("_colorMaterial", _colorMaterial, Platform::FieldFlags::Required);
    v("_otherColorGate", _otherColorGate);
    v("_animationClip", _animationClip);
}

void ColorGate::OnTriggerEnter(Platform::Collider& other) {
    if (!other.Node().CompareTag("Shoe")) return;
    Shoe* shoe = other.Node().GetComponent<Shoe>();
    if (!shoe) {
        ErrorOn(*this, std::string("'") + other.Node().Path() +
                           "' is tagged Shoe but carries no Shoe; the gate stays");
        return;
    }
    // A gate without a colour would leave the shoe with none: better to let it pass.
    if (!_colorMaterial) {
        ErrorOn(*this, "'_colorMaterial' is not set; the gate does nothing");
        return;
    }
    shoe->OnEnterColorGate(_colorMaterial);
    // The clip is only decoration: without a controller the error is reported, but the colour
    // stays given and the gates still go.
    if (AnimationController* animation = shoe->animationController.Get())
        animation->PlayAnimationClip(_animationClip);
    else
        ErrorOn(*shoe, "'animationController' is not set; no clip is played");
    Node().SetActive(false);
    // Hiding the twin keeps the shoe from taking a second colour from the same pair.
    if (ColorGate* twin = _otherColorGate.Get()) twin->Node().SetActive(false);
}

}  // namespace RunnerTools::Scripts
