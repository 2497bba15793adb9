/*
 * Moves a highlight band over a UI image by tweening one material value, the band's location, from
 * 0 to 1. Waking gives the image its own instance of the material, Start writes the band's look
 * into it, and enabling starts the tween unless the type is Manual. Without an image or a material
 * the instance stays null and PlayShine does nothing.
 */
#include "ui/ShineEffect.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"

namespace UI {

void ShineEffect::Reflect(Platform::FieldVisitor& v) {
    v("shineWidth", shineWidth);
    v("shineColor", shineColor);
    v("shinePower", shinePower);
    v("shineSpeed", shineSpeed);
    v("shineAnimationType", shineAnimationType);
    v("ease", ease);
}

void ShineEffect::Awake() {
    _image = GetComponent<Platform::UiImage>();
    if (!_image) {
        Platform::ErrorOn(*this, "has no UiImage on its node");
        return;
    }
    _sharedMaterial = _image->material;
    if (!_sharedMaterial) {
        Platform::ErrorOn(*this, "the image has no material to shine with");
        return;
    }
    _material = _sharedMaterial->CreateInstance();
    _image->material = _material.get();
    // Looked up now rather than on the first frame: the first enable already plays a pass.
    _shineLocationParameterID = Platform::Material::PropertyToID("_ShineLocation");
}

void ShineEffect::Start() {
    _shineLocationParameterID = Platform::Material::PropertyToID("_ShineLocation");
    if (!_material) return;
    // Written once: later changes to these three fields do not reach the material, whereas
    // PlayShine reads the speed and the easing afresh for each start.
    _material->SetFloat("_ShineWidth", shineWidth);
    _material->SetColor("_ShineColor", shineColor);
    _material->SetFloat("_ShinePower", shinePower);
}

void ShineEffect::OnEnable() {
    // A loop or a manual pass is not stopped by OnDisable, so one may still be running. In Manual
    // mode nothing replaces it, and enabling just ends it.
    if (_shineTween.IsActive()) StopShine();
    switch (shineAnimationType) {
        case ShineAnimationType::OnEnableSingle:
            PlayShine(false);
            break;
        case ShineAnimationType::OnEnableLoop:
            PlayShine(true);
            break;
        case ShineAnimationType::Manual:
            break;
    }
}

void ShineEffect::OnDisable() {
    // A loop runs on while the image is off and is started afresh by the next enable.
    if (shineAnimationType == ShineAnimationType::OnEnableSingle && _shineTween.IsActive()) StopShine();
}

void ShineEffect::OnDestroy() {
    _shineTween.Kill();
    // Given back only while the image still carries this instance, so a material set by other code
    // stays in place.
    if (Platform::UiImage* image = _image.Get(); image && image->material == _material.get())
        image->material = _sharedMaterial;
}

void ShineEffect::PlayShine(bool isLoop) {
    if (!_material) return;
    float speed = shineSpeed;
    // Guards the division below: a speed of 2 gives a pass of half a second, while 0 has no finite
    // length.
    if (speed <= 0) {
        Platform::ErrorOn(*this, "shineSpeed must be above 0; using 1");
        speed = 1;
    }
    // One band at a time: a new pass replaces the running one.
    _shineTween.Kill();
    _shineTween =
        Platform::Tweens::FromTo([this](float location) { SetLocation(location); }, 0.0f, 1.0f, 1.0f / speed)
            .SetEase(ease)
            .SetLoops(isLoop ? -1 : 1, Platform::LoopType::Restart)
            .SetLink(this);
}

void ShineEffect::StopShine() {
    _shineTween.Kill();
    // Reset after the kill, so that no band is left standing partway across the image.
    SetLocation(0);
}

void ShineEffect::SetLocation(float location) {
    if (_material) _material->SetFloat(_shineLocationParameterID, location);
}

}  // namespace UI
