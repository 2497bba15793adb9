#pragma once
// Drives a highlight band across a UI image through its material: once or in a loop when
// the image is enabled, or on request. The image gets a material of its own, so two shining
// images that share a look never move each other's band.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

#include <cstdint>
#include <memory>

namespace UI {

class ShineEffect : public Platform::Component {
public:
    enum class ShineAnimationType : int32_t { OnEnableSingle = 0, OnEnableLoop = 1, Manual = 2 };

    float shineWidth = 0.1f;                     // the band's width, "_ShineWidth"; 0.1
    Platform::ColorRGBA shineColor{1, 1, 1, 1};  // the band's colour, "_ShineColor"; white
    float shinePower = 0.5f;                     // the band's strength, "_ShinePower"; 0.5
    float shineSpeed = 1;                        // passes per second; 1
    ShineAnimationType shineAnimationType =
        ShineAnimationType::OnEnableSingle;        // when it plays; once on enable
    Platform::Ease ease = Platform::Ease::Linear;  // easing of one pass; Linear

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One pass of the band across the image, or passes for ever.
    void PlayShine(bool isLoop = false);

    bool IsShining() const { return _shineTween.IsActive(); }
    // The image's own copy of its material; null when the image has none.
    Platform::Material* ShineMaterial() const { return _material.get(); }

private:
    void StopShine();
    void SetLocation(float location);

    std::shared_ptr<Platform::Material> _material;
    Platform::Material* _sharedMaterial = nullptr;  // what the image had, given back on destroy
    Platform::Ref<Platform::UiImage> _image;
    int32_t _shineLocationParameterID = 0;
    Platform::Tween _shineTween;
};
SR_DECLARE_COMPONENT(ShineEffect);

}  // namespace UI

SR_ENUM(UI::ShineEffect::ShineAnimationType, OnEnableSingle, OnEnableLoop, Manual);
