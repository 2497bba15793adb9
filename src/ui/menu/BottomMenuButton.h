#pragma once
// One button of the menu's page bar. Selected, it widens, lifts its icon and shows its
// label; deselected, it collapses back. The two transitions are independent: selecting a
// button that is still collapsing does not stop the collapse, nor the other way round, so
// the one started last decides where the button ends.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace UI::Panels {

class BottomMenuButton : public Platform::Component {
public:
    static constexpr float kIconLift = 100;  // canvas units the icon rises when selected

    Platform::Ref<Platform::Button> button;         // the clickable part; none
    Platform::Ref<Platform::LayoutElement> mask;    // follows the button's preferred width; none
    Platform::Ref<Platform::UiRect> rectTransform;  // the button's rectangle, collapsed at creation; none
    Platform::Ref<Platform::LayoutElement>
        layoutElement;  // its preferred width is the button's width in the bar; none
    Platform::Ref<Platform::TextLabel> infoText;  // the label, shown only when selected; none
    Platform::Ref<Platform::UiImage> icon;        // the icon, lifted when selected; none
    float preferredWidth = 300;                   // width when selected; 300
    float transitionDuration = 0.15f;             // seconds of each transition; 0.15

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Show();
    void Hide();
    void ShowStatic();
    void HideStatic();

    float StartWidth() const { return _startWidth; }

private:
    Platform::TweenSequence Transition(float width, float iconY, float labelScale);
    void SetWidth(float width);
    void SetIconY(float y);
    void SetLabelScale(float scale);

    float _startWidth = 0;
    Platform::TweenSequence _showTween;
    Platform::TweenSequence _hideTween;
};
SR_DECLARE_COMPONENT(BottomMenuButton);

}  // namespace UI::Panels
