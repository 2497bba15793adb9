#pragma once
// The finish's scoring made visible: each verdict pops a correct or wrong icon with what was
// judged ("Front", "Side", "Back", "Color") at the shoe, then flies it to the "You:"
// percentage line, where it lands beside the text (at `iconLanding_`, shrunk) and never
// over it. Off during the run; the gameplay panel turns it on at the finish.
#include "game/MatchedUpgrades.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

#include <string>

namespace UI::Panels {

class ComparisonPanel : public Platform::Component {
public:
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kFlyTime = 0.5f;
    // The icon's scale once landed: small enough to sit beside the line with its label.
    static constexpr float kLandedScale = 0.5f;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // One verdict: the line reads "You:<value>%" at once and a copy of the icon template
    // grows in at the placeholder, then flies into the line and is gone a second later.
    void UpdatePanel(int value, Platform::UiImage* icon, const std::string& text);
    void DisablePanel();

    // The icon of the latest verdict while it lives.
    Platform::UiImage* LastIcon() const { return _instantiatedObject.Get(); }

private:
    void UpdateComparisonPanel(int value, bool matched, std::string text);

    Platform::Ref<Platform::TextLabel> _successRateText;       // the percentage line; none
    Platform::Ref<Platform::SceneNode> _transformPlaceholder;  // where each icon appears; none
    Platform::Ref<Platform::UiImage> _wrongSprite;             // icon template of a wrong verdict; none
    Platform::Ref<Platform::UiImage> _correctSprite;           // icon template of a correct verdict; none
    // Where the icons land, beside the line; none: on the line itself.
    Platform::Ref<Platform::SceneNode> iconLanding_;
    Platform::Ref<RunnerTools::Scripts::MatchedUpgrades> _matchedUpgrades;  // label of the latest icon
    Platform::Ref<Platform::UiImage> _instantiatedObject;                   // the latest icon
};
SR_DECLARE_COMPONENT(ComparisonPanel);

}  // namespace UI::Panels
