#pragma once
// The tutorial hand: follows the finger over the canvas and shows the pressing hand while
// the finger is down. The settings asset can switch it off.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace UI {

class HandController : public Platform::Component {
public:
    Platform::Ref<Platform::UiImage> normalHand;   // the open hand; none
    Platform::Ref<Platform::UiImage> handDown;     // the pressing hand; none
    Platform::Ref<Platform::Canvas> parentCanvas;  // the canvas the hand moves on; the one above it
    Platform::Ref<Platform::Camera> _camera;       // the canvas camera (overlay canvases need none); none

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    bool IsActive() const { return _isActive; }

private:
    static void Show(Platform::UiImage* image, bool shown);

    bool _isActive = true;
};
SR_DECLARE_COMPONENT(HandController);

}  // namespace UI
