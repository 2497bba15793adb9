/*
 * Turns pointer presses into scale tweens on its own node. Awake records the resting size and
 * scale and builds a transparent child image; the press and release handlers check CanAnimate and
 * give ScaleTo a target; each tween update then calls KeepHitAreaSize, which resizes the child
 * against its shrinking parent. Awake has to run first, since the handlers work from what it
 * recorded.
 */
#include "ui/ButtonAnimator.h"

#include "game/HapticManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"

namespace UI {

using Platform::Vec2;
using Platform::Vec3;

void ButtonAnimator::Reflect(Platform::FieldVisitor& v) {
    v("buttonScaleOnPointerDown", buttonScaleOnPointerDown);
}

void ButtonAnimator::Awake() {
    _button = GetComponent<Platform::Button>();
    _rectTransform = GetComponent<Platform::UiRect>();
    // Set before the early return below, because a press can still reach ScaleTo when there is no
    // UiRect.
    _transform = &Node();
    if (!_button) Platform::ErrorOn(*this, "has no Button on its node");
    if (!_rectTransform) {
        Platform::ErrorOn(*this, "has no UiRect on its node");
        return;
    }
    // The rectangle's real size, so a button stretched by its anchors gets a hit area too.
    _originalSizeDelta = _rectTransform->GetRect().Size();
    _originalScale = _transform->LocalScale();

    Platform::SceneNode* area = _transform->CreateChild(kClickableAreaName);
    auto* rect = area->AddComponent<Platform::UiRect>();
    rect->SetPivot(Vec2(0.5f));
    rect->SetAnchorMin(Vec2(0.5f));
    rect->SetAnchorMax(Vec2(0.5f));
    rect->SetAnchoredPosition(Vec2(0));
    rect->SetSizeDelta(_originalSizeDelta);
    area->SetLocalScale(Vec3(1));
    auto* image = area->AddComponent<Platform::UiImage>();
    image->color = Platform::ColorRGBA(0, 0, 0, 0);  // invisible, still hit
    clickableAreaPlaceholder = image;
}

bool ButtonAnimator::CanAnimate() const {
    const Platform::Button* button = _button.Get();
    return button && button->IsActiveAndEnabled() && button->IsInteractable();
}

void ButtonAnimator::OnPointerDown(Platform::PointerEventData&) {
    if (!CanAnimate()) return;
    // The target comes from the resting scale, not the current one, so a second press in
    // mid-spring aims at 0.8 again and not at 0.64.
    ScaleTo(_originalScale * buttonScaleOnPointerDown, Platform::Ease::OutBack);
    Game::HapticManager::Haptic(Game::HapticType::LightImpact);
}

void ButtonAnimator::OnPointerUp(Platform::PointerEventData&) {
    if (!CanAnimate()) return;
    ScaleTo(_originalScale, Platform::Ease::OutBounce);
}

void ButtonAnimator::ScaleTo(Vec3 scale, Platform::Ease ease) {
    // From wherever the last squeeze or spring had got to.
    Platform::Tweens::Kill(_transform);
    Platform::Tweens::Scale(_transform, scale, kSqueezeTime).SetEase(ease).SetLink(this).OnUpdate([this] {
        KeepHitAreaSize();
    });
}

// The child inherits the button's scale, so its size grows by the inverse ratio: at 0.8 of the
// resting scale a width of 200 becomes 250, which shows as 200 again.
void ButtonAnimator::KeepHitAreaSize() {
    Platform::UiImage* area = clickableAreaPlaceholder.Get();
    if (!area) return;
    const float current = glm::length(_transform->LocalScale());
    // Near zero the division would blow up, so the area keeps its last size.
    if (current <= 1e-6f) return;
    if (Platform::UiRect* rect = area->GetComponent<Platform::UiRect>())
        rect->SetSizeDelta(_originalSizeDelta * (glm::length(_originalScale) / current));
}

}  // namespace UI
