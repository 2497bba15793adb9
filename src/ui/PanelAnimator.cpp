/*
 * Pops a panel's parts in with staggered scale tweens and reports the end through a single delayed
 * call. The first opening chooses the parts and records their resting scales; later openings reuse
 * both, so children added afterwards are not picked up. The end is computed from the two
 * durations, not taken from the tweens, so a change to the tween timing has to be made in both
 * places.
 */
#include "ui/PanelAnimator.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace UI::Panels {

void PanelAnimator::Reflect(Platform::FieldVisitor& v) {
    v("individualAnimationDuration", individualAnimationDuration);
    v("delayBetweenAnimations", delayBetweenAnimations);
    v("autoSelectAnimatedObjects", autoSelectAnimatedObjects);
    v("animatedTransforms", animatedTransforms);
}

void PanelAnimator::SetTransforms() {
    if (autoSelectAnimatedObjects) {
        animatedTransforms.clear();
        for (size_t i = 0; i < Node().ChildCount(); ++i) {
            Platform::SceneNode* child = Node().Child(i);
            if (child->GetComponent<Platform::UiImage>() || child->GetComponent<Platform::TextLabel>())
                animatedTransforms.emplace_back(child);
        }
    }
    // Must run before any part is set to scale 0, as these scales are what the pops return to. An
    // empty reference gets a filler of 1, which keeps the two lists matched index for index.
    _animatedTransformOriginalScales.clear();
    for (const auto& ref : animatedTransforms)
        _animatedTransformOriginalScales.push_back(ref ? ref->LocalScale() : Platform::Vec3(1));
    _didSetTransforms = true;
}

void PanelAnimator::AnimatePanelOpen(std::function<void()> onComplete) {
    if (!_didSetTransforms) SetTransforms();
    const float d = individualAnimationDuration;
    const float g = delayBetweenAnimations;
    const size_t n = animatedTransforms.size();
    for (size_t i = 0; i < n; ++i) {
        Platform::SceneNode* part = animatedTransforms[i].Get();
        if (!part) continue;
        // A part added to the list after the first open has no recorded scale: it keeps its own.
        const Platform::Vec3 rest = i < _animatedTransformOriginalScales.size()
                                        ? _animatedTransformOriginalScales[i]
                                        : part->LocalScale();
        part->SetLocalScale(Platform::Vec3(0));
        // The last part lands a little softer, together with the completion.
        const float length = i + 1 == n ? 1.5f * d : d;
        Platform::Tweens::Scale(part, rest, length)
            .SetEase(Platform::Ease::OutBack)
            .SetDelay(g * static_cast<float>(i));
    }
    // With four parts at 0.4 and 0.2, the last pop starts at 0.6, lasts 0.6 and lands at 1.2, and
    // this call comes at 0.4 + 0.2 * 4 = 1.2. With no parts it still comes, after one duration.
    Platform::DelayedCall(d + g * static_cast<float>(n), [this, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        OnAnimationFinished.Raise();
    }).SetLink(this);
}

}  // namespace UI::Panels
