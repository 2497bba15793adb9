#pragma once
// The label of a comparison icon: what a verdict judged ("Front", "Side", "Back",
// "Color"), fading in when it is set.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace RunnerTools::Scripts {

class MatchedUpgrades : public Platform::Component {
public:
    static constexpr float kFadeDuration = 0.5f;

    void Reflect(Platform::FieldVisitor& v) override;

    // Shows `text` and fades the label in to full opacity over half a second.
    void UpdateUpgradeText(const std::string& text);

private:
    Platform::Ref<Platform::TextLabel> _upgradeText;  // the icon's label; none by default
};
SR_DECLARE_COMPONENT(MatchedUpgrades);

}  // namespace RunnerTools::Scripts
