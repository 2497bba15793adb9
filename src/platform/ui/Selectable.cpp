/*
 * Turns touches and interactivity into one tint on the target graphic. The touch handlers only
 * change pressed_; StateColor derives the wanted colour from it, and ApplyTint, run on each
 * Update, fades the graphic towards that colour. A change of the interactable flag or of a fade
 * group is therefore picked up by polling, without a call from whoever made it.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Selectable::ColorBlock::Reflect(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
}

void Selectable::Reflect(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = FindUiPart<Graphic>(Node(), UiRole::Graphic);
}

void Selectable::OnEnable() {
    pressed_ = false;
    ApplyTint(true);
}

// White is the neutral tint that StateColor also gives for no transition. tint_ keeps its old
// value here, because OnEnable snaps it to the current state.
void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(ColorRGBA(1));
}

bool Selectable::IsInteractable() const {
    return interactable && FadeGroup::Resolve(Node()).interactable;
}

ColorRGBA Selectable::StateColor() const {
    if (transition != Transition::ColorTint) return ColorRGBA(1);
    const ColorRGBA& c = !IsInteractable() ? colors.disabledColor
                         : pressed_        ? colors.pressedColor
                                           : colors.normalColor;
    return c * colors.colorMultiplier;
}

// A new target restarts the fade from the tint now on show, so a press let go halfway turns back
// without a jump. With a fadeDuration of 0.1, 0.05 seconds into the fade gives an even mix of both
// colours.
void Selectable::ApplyTint(bool instant) {
    const ColorRGBA want = StateColor();
    if (want != tintTo_) {
        tintFrom_ = tint_;
        tintTo_ = want;
        fadeTime_ = 0;
    }
    if (instant || colors.fadeDuration <= 0) {
        tint_ = tintTo_;
        fadeTime_ = colors.fadeDuration;
    } else if (tint_ != tintTo_) {
        fadeTime_ += Time::UnscaledDeltaTime();
        tint_ = glm::mix(tintFrom_, tintTo_, Clamp01(fadeTime_ / colors.fadeDuration));
    }
    if (Graphic* g = targetGraphic.Get()) g->SetTint(tint_);
}

void Selectable::Update() {
    ApplyTint(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

}  // namespace Platform
