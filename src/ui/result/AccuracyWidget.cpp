#include "ui/result/AccuracyWidget.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

#include <cmath>

namespace UI {

namespace {
constexpr float kDefaultTimeScale = 0.01f;
}

void AccuracyWidget::Reflect(Platform::FieldVisitor& v) {
    v("parent", parent);
    v("pivot", pivot);
    v("shine", shine);
    v("wellDoneAnim", wellDoneAnim);
    v("duration", duration);
    v("rotationRange", rotationRange);
    v("isPerfectShineActive", isPerfectShineActive);
    v("widgetTimeScale", widgetTimeScale);
}

void AccuracyWidget::Start() {
    if (!pivot) Platform::ErrorOn(*this, "pivot is not set");
    SetNeedle(rotationRange.x);
    if (parent) parent->SetActive(false);
}

void AccuracyWidget::OnDestroy() {
    // Gone in the middle of a swing or of the slow second after it: the game must not stay
    // in slow motion for good.
    if (_isActive || _recoverCall.IsActive()) Platform::Time::SetTimeScale(1);
    _rotateTween.Kill();
    _recoverCall.Kill();
}

void AccuracyWidget::SetNeedle(float degrees) {
    if (pivot) pivot->SetLocalEulerAngles({0, 0, degrees});
}

void AccuracyWidget::StartWidget() {
    // A restart: the old sweep and a pending return to normal speed would fight this one.
    _rotateTween.Kill();
    _recoverCall.Kill();
    if (parent) parent->SetActive(true);
    _isActive = true;
    if (shine) shine->SetAlpha(0);
    SetNeedle(rotationRange.x);
    float scale = widgetTimeScale;
    if (!(scale > 0)) {
        Platform::ErrorOn(*this, "widgetTimeScale must be above 0; using 0.01");
        scale = kDefaultTimeScale;
    }
    Platform::Time::SetTimeScale(scale);
    if (!pivot) return;
    // Game time now runs at the slow scale, so a sweep of duration * scale game seconds
    // takes `duration` real seconds.
    _rotateTween =
        Platform::Tweens::LocalRotate(pivot.Get(), Platform::Vec3(0, 0, rotationRange.y),
                                      duration * Platform::Time::TimeScale(), Platform::RotateMode::Fast)
            .SetEase(Platform::Ease::Linear)
            .SetLoops(-1, Platform::LoopType::Yoyo);
}

void AccuracyWidget::OnTouch(Platform::Vec3 /*position*/, float /*timestamp*/) {
    if (!_isActive) return;
    StopWidget();
    if (OnWidgetStop.SubscriberCount() > 0) OnWidgetStop.Raise(GetResult());
}

void AccuracyWidget::StopWidget() {
    _rotateTween.Kill();
    _isActive = false;
    _recoverCall.Kill();
    Platform::Ref<Platform::SceneNode> root = parent;
    _recoverCall = Platform::DelayedCall(
                       kRecoverTime,
                       [root] {
                           Platform::Time::SetTimeScale(1);
                           if (Platform::SceneNode* p = root.Get()) p->SetActive(false);
                       },
                       true)
                       .SetLink(this);
}

int AccuracyWidget::GetResult() {
    float z = pivot ? pivot->LocalEulerAngles().z : 0.0f;
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    float d = z > 180.0f ? 360.0f - z : z;
    // Reading an angle back from a rotation is off by a few millionths of a degree; an
    // authored 15 must count as 15.
    d = std::round(d * 1000.0f) / 1000.0f;
    if (d > kGoodAngle) return 1;
    if (d > kPerfectAngle) return 2;
    if (Platform::Animator* anim = wellDoneAnim.Get()) {
        anim->SetEnabled(true);
        anim->Play(Welldone, 0, 0);
    }
    if (isPerfectShineActive) ShineAnimation();
    return 3;
}

void AccuracyWidget::ShineAnimation() {
    Platform::UiImage* glow = shine.Get();
    if (!glow) return;
    Platform::Ref<Platform::UiImage> target(glow);
    Platform::UiTweens::Fade(glow, 1, 0.25f * Platform::Time::TimeScale()).OnComplete([target] {
        if (Platform::UiImage* g = target.Get())
            Platform::UiTweens::Fade(g, 0.7f, 0.2f * Platform::Time::TimeScale())
                .SetLoops(4, Platform::LoopType::Yoyo);
    });
}

}  // namespace UI
