/*
 * Moves a page-bar button between its narrow and its wide state by driving three values together:
 * the preferred width, the icon's height and the label's scale. The animated pair of methods runs
 * them through one tween sequence, while the static pair sets the same end values at once. Awake
 * has to run first, because it measures the collapsed width that both hiding methods return to.
 */
#include "ui/menu/BottomMenuButton.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"

namespace UI::Panels {

using Platform::Vec3;

void BottomMenuButton::Reflect(Platform::FieldVisitor& v) {
    v("button", button);
    v("mask", mask);
    v("rectTransform", rectTransform);
    v("layoutElement", layoutElement);
    v("infoText", infoText);
    v("icon", icon);
    v("preferredWidth", preferredWidth);
    v("transitionDuration", transitionDuration);
}

void BottomMenuButton::Awake() {
    Platform::ReportUnsetFields(*this, {{"button", static_cast<bool>(button)},
                                        {"rectTransform", static_cast<bool>(rectTransform)},
                                        {"layoutElement", static_cast<bool>(layoutElement)}});
    // Measured once, so the rectangle must still be collapsed at this point; without a rectangle
    // the width stays 0 and hiding shrinks the button to nothing.
    if (rectTransform) _startWidth = rectTransform->GetRect().width;
}

void BottomMenuButton::SetWidth(float width) {
    if (auto* e = layoutElement.Get()) e->preferredWidth = width;
    if (auto* m = mask.Get()) m->preferredWidth = width;
}

void BottomMenuButton::SetIconY(float y) {
    if (auto* i = icon.Get()) {
        const Vec3 p = i->Node().LocalPosition();
        i->Node().SetLocalPosition({p.x, y, p.z});
    }
}

void BottomMenuButton::SetLabelScale(float scale) {
    if (auto* t = infoText.Get()) t->Node().SetLocalScale(Vec3(scale));
}

// The three parts move together over transitionDuration, each from wherever it is now.
Platform::TweenSequence BottomMenuButton::Transition(float width, float iconY, float labelScale) {
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    // Linked to this component, not to its node: the node's own tweens (a press squeeze)
    // are killed by node, and must not take the transition with them.
    sequence.SetLink(this);
    // The callbacks hold a Ref and look the button up on each step, so a step that finds it gone
    // reads 0 and writes nothing.
    Platform::Ref<BottomMenuButton> self(this);
    Platform::Tween widthTween = Platform::Tweens::To(
        [self] {
            const BottomMenuButton* b = self.Get();
            const Platform::LayoutElement* e = b ? b->layoutElement.Get() : nullptr;
            return e ? e->preferredWidth : 0.0f;
        },
        [self](float w) {
            if (BottomMenuButton* b = self.Get()) b->SetWidth(w);
        },
        width, transitionDuration);
    sequence.Append(widthTween);
    // Icon and label join the width tween rather than follow it; a button lacking either still
    // animates its width.
    if (auto* i = icon.Get())
        sequence.Join(Platform::Tweens::LocalMoveY(&i->Node(), iconY, transitionDuration));
    if (auto* t = infoText.Get())
        sequence.Join(Platform::Tweens::Scale(&t->Node(), labelScale, transitionDuration));
    return sequence;
}

void BottomMenuButton::Show() {
    _showTween.Kill();
    _showTween = Transition(preferredWidth, kIconLift, 1);
}

void BottomMenuButton::Hide() {
    _hideTween.Kill();
    // Ends at the measured width with the icon at y 0 and the label scaled down to nothing.
    _hideTween = Transition(_startWidth, 0, 0);
}

void BottomMenuButton::ShowStatic() {
    SetWidth(preferredWidth);
    SetIconY(kIconLift);
    SetLabelScale(1);
}

void BottomMenuButton::HideStatic() {
    SetWidth(_startWidth);
    SetIconY(0);
    SetLabelScale(0);
}

}  // namespace UI::Panels
