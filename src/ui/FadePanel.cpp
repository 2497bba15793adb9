/*
 * Plays a covering animation and reports two moments of it to the caller. PlayFadeAnimation shows
 * the canvas group, then hands both callbacks to the look chosen by fadeType; that look closes,
 * calls onClosed, opens again, calls onFinish and hides the group. The looks run as tweens after
 * PlayFadeAnimation has returned, so they hold the panel through a Ref and look it up again before
 * touching it. When the chosen look lacks its parts, both callbacks run at once instead.
 */
#include "ui/FadePanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace UI::Panels {

using Platform::Vec2;

namespace {
// Calling an empty std::function throws, hence the test.
void Call(const std::function<void()>& callback) {
    if (callback) callback();
}
}  // namespace

void FadePanel::Reflect(Platform::FieldVisitor& v) {
    v("left", left);
    v("right", right);
    v("fullImage", fullImage);
    v("growImage", growImage);
    v("fadeType", fadeType);
    v("fadeDuration", fadeDuration);
}

void FadePanel::Awake() {
    _canvasGroup = GetComponent<Platform::FadeGroup>();
    if (!_canvasGroup) Platform::ErrorOn(*this, "has no FadeGroup on its node");
}

// Visibility and hit blocking switch together, so an invisible cover does not swallow presses
// meant for what lies under it.
void FadePanel::SetCanvas(bool open) {
    Platform::FadeGroup* group = _canvasGroup.Get();
    if (!group) return;
    group->alpha = open ? 1.0f : 0.0f;
    group->blocksHits = open;
}

void FadePanel::PlayFadeAnimation(std::function<void()> onClosedCallback,
                                  std::function<void()> onFinishCallBack) {
    SetCanvas(true);
    // A look whose parts are set returns from its case; a break leads to the fallback below the
    // switch.
    switch (fadeType) {
        case FadeType::HorizontalFade:
            if (left && right)
                return PlayHorizontal(std::move(onClosedCallback), std::move(onFinishCallBack));
            break;
        case FadeType::VerticalFade:
            if (fullImage) return PlayVertical(std::move(onClosedCallback), std::move(onFinishCallBack));
            break;
        case FadeType::Grow:
            if (growImage) return PlayGrow(std::move(onClosedCallback), std::move(onFinishCallBack));
            break;
    }
    // Without its art the cover cannot hide anything; the caller still gets both moments,
    // so whatever waits on them goes on.
    Platform::ErrorOn(*this, std::string("the parts of ") + Platform::EnumName(fadeType) + " are not set");
    Call(onClosedCallback);
    Call(onFinishCallBack);
    SetCanvas(false);
}

// Needs both doors set, which the caller has checked. They meet at 0.25 s, where onClosed runs,
// stay shut until 0.4 s and are apart again at 0.65 s; fadeDuration plays no part here.
void FadePanel::PlayHorizontal(std::function<void()> onClosed, std::function<void()> onFinish) {
    Platform::UiRect* l = left.Get();
    Platform::UiRect* r = right.Get();
    l->SetAnchoredPosition({-kDoorOffset, 0});
    r->SetAnchoredPosition({kDoorOffset, 0});
    Platform::Ref<FadePanel> self(this);
    Platform::Tweens::Sequence()
        .Append(Platform::UiTweens::AnchorPos(l, Vec2(0), kDoorTime))
        .Join(Platform::UiTweens::AnchorPos(r, Vec2(0), kDoorTime))
        .AppendCallback([onClosed = std::move(onClosed)] { Call(onClosed); })
        .AppendInterval(kClosedHold)
        .Append(Platform::UiTweens::AnchorPos(l, Vec2(-kDoorOffset, 0), kDoorTime))
        .Join(Platform::UiTweens::AnchorPos(r, Vec2(kDoorOffset, 0), kDoorTime))
        .AppendCallback([self, onFinish = std::move(onFinish)] {
            // Runs while the cover still blocks hits. The callback may destroy this panel, so the
            // Ref is asked only afterwards.
            Call(onFinish);
            if (FadePanel* p = self.Get()) p->SetCanvas(false);
        })
        .SetLink(&Node());
}

// onClosed comes after fadeDuration and onFinish after twice that: 0.5 s and 1 s by default.
void FadePanel::PlayVertical(std::function<void()> onClosed, std::function<void()> onFinish) {
    Platform::UiImage* image = fullImage.Get();
    image->Node().SetActive(true);
    Platform::Ref<Platform::UiImage> target(image);
    // Looks the image up on each step, so a step that comes after the image is gone does nothing.
    auto setAlpha = [target](float a) {
        if (Platform::UiImage* i = target.Get()) i->SetAlpha(a);
    };
    Platform::Ref<FadePanel> self(this);
    Platform::Tweens::Sequence()
        .Append(Platform::Tweens::FromTo(setAlpha, 0.0f, 1.0f, fadeDuration))
        .AppendCallback([onClosed = std::move(onClosed)] { Call(onClosed); })
        .Append(Platform::Tweens::FromTo(setAlpha, 1.0f, 0.0f, fadeDuration))
        .AppendCallback([self, onFinish = std::move(onFinish)] {
            Call(onFinish);
            if (FadePanel* p = self.Get()) p->SetCanvas(false);
        })
        .SetLink(&Node());
}

void FadePanel::PlayGrow(std::function<void()> onClosed, std::function<void()> onFinish) {
    Platform::SceneNode* shape = &growImage->Node();
    // The two halves share fadeDuration: 0.5 s gives 0.25 s to grow and 0.25 s to shrink, with one
    // frame's delay between them.
    const float half = fadeDuration * 0.5f;
    shape->SetLocalScale(Platform::Vec3(0));
    Platform::Ref<FadePanel> self(this);
    Platform::Ref<Platform::SceneNode> shapeRef(shape);
    Platform::Tweens::Scale(shape, kGrowScale, half)
        .SetEase(Platform::Ease::OutCirc)
        .OnComplete([self, shapeRef, half, onClosed = std::move(onClosed), onFinish = std::move(onFinish)] {
            Call(onClosed);
            // Looked up after onClosed, since that callback may have destroyed the shape.
            Platform::SceneNode* s = shapeRef.Get();
            if (!s) return;
            // A frame's pause with the screen covered, so whatever onClosed switched is drawn once.
            Platform::Tweens::Scale(s, 0.0f, half)
                .SetDelay(Platform::Time::DeltaTime())
                .OnComplete([self, onFinish] {
                    Call(onFinish);
                    if (FadePanel* p = self.Get()) p->SetCanvas(false);
                });
        });
}

}  // namespace UI::Panels
