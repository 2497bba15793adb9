#pragma once
// Squeezes a button while it is held and springs it back on release, with a light tap of
// the phone on press. A transparent hit area under the button keeps the size a finger can
// hit the same while the button is small.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace UI {

class ButtonAnimator : public Platform::Component,
                       public Platform::IPointerDownHandler,
                       public Platform::IPointerUpHandler {
public:
    static constexpr float kSqueezeTime = 0.2f;
    static constexpr const char* kClickableAreaName = "ClickableArea";

    float buttonScaleOnPointerDown = 0.8f;  // scale factor while held; 0.8

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;

    // The invisible hit area made when the animator was created.
    Platform::UiImage* ClickableArea() const { return clickableAreaPlaceholder.Get(); }

private:
    bool CanAnimate() const;
    void ScaleTo(Platform::Vec3 scale, Platform::Ease ease);
    void KeepHitAreaSize();

    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::UiRect> _rectTransform;
    Platform::SceneNode* _transform = nullptr;
    Platform::Vec2 _originalSizeDelta{0, 0};
    Platform::Vec3 _originalScale{1, 1, 1};
    Platform::Ref<Platform::UiImage> clickableAreaPlaceholder;
};
SR_DECLARE_COMPONENT(ButtonAnimator);

}  // namespace UI
