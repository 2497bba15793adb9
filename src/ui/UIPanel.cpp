/*
 * Shows, hides and slides one panel. ShowPanel and HidePanel set the flag, run the virtual hook
 * and then raise the event, so hooks and listeners already read the new IsShown. The base hooks
 * switch the node and, through the fade group that CanvasGroup caches, the panel's input.
 * MovePanel stands apart from this and changes only the position.
 */
#include "ui/UIPanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace UI::Panels {

void UIPanel::Reflect(Platform::FieldVisitor& v) {
    v("order", order);
}

Platform::FadeGroup* UIPanel::CanvasGroup() {
    // While no group is found the lookup is repeated on each call, so one added later is picked
    // up; the error is given once.
    if (!_canvasGroup) _canvasGroup = GetComponent<Platform::FadeGroup>();
    if (!_canvasGroup && !_reportedNoGroup) {
        _reportedNoGroup = true;
        Platform::ErrorOn(*this, "has no FadeGroup on its node; input stays as it is");
    }
    return _canvasGroup.Get();
}

void UIPanel::ShowPanel() {
    _isShown = true;
    OnShowPanel();
    OnPanelShown.Raise();
}

void UIPanel::HidePanel(bool faded) {
    _isShown = false;
    OnHidePanel(faded);
    OnPanelHidden.Raise();
}

void UIPanel::OnShowPanel() {
    Node().SetActive(true);
    SetInteractions();
}

void UIPanel::OnHidePanel(bool /*faded*/) {
    if (Platform::FadeGroup* group = CanvasGroup()) {
        group->interactable = false;
        group->blocksHits = false;
    }
    Node().SetActive(false);
}

void UIPanel::SetInteractions() {
    if (Platform::FadeGroup* group = CanvasGroup()) {
        group->interactable = true;
        group->blocksHits = true;
    }
}

void UIPanel::MovePanel(UIMoveDirection direction) {
    Platform::UiRect* rect = GetComponent<Platform::UiRect>();
    if (!rect) {
        Platform::ErrorOn(*this, "cannot slide: its node has no UiRect");
        return;
    }
    const float w = rect->GetRect().width;
    float from = 0;
    float to = 0;
    // The end not set here stays 0. With w = 1080, LeftIn runs from 1080 to 0 and RightOut from 0
    // to -1080, so both move left.
    switch (direction) {
        case UIMoveDirection::LeftIn:
            from = w;
            break;
        case UIMoveDirection::RightIn:
            from = -w;
            break;
        case UIMoveDirection::LeftOut:
            to = w;
            break;
        case UIMoveDirection::RightOut:
            to = -w;
            break;
    }
    // Not kept: a second slide while one runs simply runs alongside it.
    Platform::Ref<Platform::UiRect> target(rect);
    Platform::Tweens::FromTo(
        [target](float x) {
            if (Platform::UiRect* r = target.Get()) r->SetAnchoredPosition({x, 0});
        },
        from, to, kMoveTime)
        .SetLink(&Node());
}

}  // namespace UI::Panels
