#pragma once
// The base of the controls: whether it responds (its own flag and every fade group above),
// whether a finger holds it down, and the tint of its graphic for those states.
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiBehaviour.h"

#include <cstdint>

namespace Platform {

class Graphic;

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition : int32_t { None, ColorTint };

    struct ColorBlock {
        ColorRGBA normalColor{1, 1, 1, 1};                   // at rest; white
        ColorRGBA pressedColor{0.78f, 0.78f, 0.78f, 1};      // held down; light grey
        ColorRGBA disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // not interactable; grey, half transparent
        float colorMultiplier = 1;                           // scales the state colours; 1
        float fadeDuration = 0.1f;                           // seconds of real time between states; 0.1
        void Reflect(FieldVisitor& v);
    };

    bool interactable = true;                       // responds to touches; true
    Transition transition = Transition::ColorTint;  // how states show; a tint of the target graphic
    ColorBlock colors;                              // the tint per state
    Ref<Graphic> targetGraphic;  // what the tint colours; the graphic on the node when none

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Its own flag, and no fade group above that turns interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    ColorRGBA StateColor() const;
    void ApplyTint(bool instant);

    bool pressed_ = false;
    ColorRGBA tint_{1, 1, 1, 1};
    ColorRGBA tintFrom_{1, 1, 1, 1};
    ColorRGBA tintTo_{1, 1, 1, 1};
    float fadeTime_ = 0;
};

}  // namespace Platform

SR_ENUM(Platform::Selectable::Transition, None, ColorTint);
