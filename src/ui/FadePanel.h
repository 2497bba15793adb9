#pragma once
// A full-screen cover for switching panels out of sight: it closes over the screen, says
// so, opens again and says that it has finished. Three looks: two doors meeting in the
// middle, a full-screen fade, or a shape growing over the screen.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <cstdint>
#include <functional>

namespace UI::Panels {

class FadePanel : public Platform::Component {
public:
    enum class FadeType : int32_t { VerticalFade = 0, HorizontalFade = 1, Grow = 2 };

    // Where the doors wait, left and right of the screen's middle, in canvas units.
    static constexpr float kDoorOffset = 780;
    static constexpr float kDoorTime = 0.25f;
    static constexpr float kClosedHold = 0.15f;
    static constexpr float kGrowScale = 50;

    Platform::Ref<Platform::UiRect> left;        // the left door of HorizontalFade; none
    Platform::Ref<Platform::UiRect> right;       // the right door of HorizontalFade; none
    Platform::Ref<Platform::UiImage> fullImage;  // the full-screen image of VerticalFade; none
    Platform::Ref<Platform::UiImage> growImage;  // the shape that grows over the screen in Grow; none
    FadeType fadeType = FadeType::VerticalFade;  // the look; VerticalFade
    float fadeDuration = 0.5f;  // seconds of one half of VerticalFade; Grow takes half of it per half; 0.5

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // Shows the cover and runs the look; onClosedCallback comes when the screen is fully
    // covered, onFinishCallBack when it is open again. Either may be empty.
    void PlayFadeAnimation(std::function<void()> onClosedCallback, std::function<void()> onFinishCallBack);

private:
    void SetCanvas(bool open);
    void PlayHorizontal(std::function<void()> onClosed, std::function<void()> onFinish);
    void PlayVertical(std::function<void()> onClosed, std::function<void()> onFinish);
    void PlayGrow(std::function<void()> onClosed, std::function<void()> onFinish);

    Platform::Ref<Platform::FadeGroup> _canvasGroup;
};
SR_DECLARE_COMPONENT(FadePanel);

}  // namespace UI::Panels

SR_ENUM(UI::Panels::FadePanel::FadeType, VerticalFade, HorizontalFade, Grow);
