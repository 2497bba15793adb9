#pragma once
// The finish's scoring made visible: each verdict pops a correct or wrong icon with what was
// judged ("Front", "Side", "Back", "Color") at the shoe, then flies it to the "You:"
// percentage line, where it lands beside the text (at `iconLanding_`, shrunk) and never
// over it. Off during the run; the gameplay panel turns it on at the finish.
#include "game/MatchedUpgrades.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <vector>

namespace UI::Panels {

class ComparisonPanel : public Platform::Component {
public:
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kFlyTime = 0.5f;
    // The verdicts of one finish: front, side, back and colour.
    static constexpr int kVerdicts = 4;
    // The icon's scale once landed: small enough to sit beside the line with its label.
    static constexpr float kLandedScale = 0.5f;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // One verdict: the line reads "You:<value>%" at once and a copy of the icon template
    // grows in at the placeholder, then flies into the line and is gone a second later. The
    // copies are made when the panel wakes, beside their templates, and go back there hidden
    // once they have landed.
    void UpdatePanel(int value, Platform::UiImage* icon, const std::string& text);
    void DisablePanel();

    // The icon of the latest verdict while it shows.
    Platform::UiImage* LastIcon() const {
        Platform::UiImage* icon = _instantiatedObject.Get();
        return icon && icon->Node().ActiveSelf() ? icon : nullptr;
    }

private:
    void UpdateComparisonPanel(int value, bool matched, std::string text);
    // A hidden copy of `icon`, reset to the template's look (made when none is left).
    Platform::SceneNode* TakeIcon(Platform::UiImage& icon);

    struct SpareIcon {
        Platform::Ref<Platform::UiImage> source;
        Platform::Ref<Platform::SceneNode> copy;
        Platform::Vec3 landing{0};  // where its latest verdict flies to
    };
    SpareIcon* SpareOf(const Platform::SceneNode* copy);
    // The second half of a verdict: the grown icon flies to its landing and goes back to rest.
    void FlyIn(Platform::SceneNode* copy);
    std::vector<SpareIcon> spareIcons_;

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
