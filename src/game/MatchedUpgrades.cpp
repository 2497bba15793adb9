/*
 * Puts a caption into the referenced label and starts its fade to full opacity.
 */
#include "game/MatchedUpgrades.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiTweens.h"

namespace RunnerTools::Scripts {

void MatchedUpgrades::Reflect(Platform::FieldVisitor& v) {
    v("_upgradeText", _upgradeText);
}

void MatchedUpgrades::UpdateUpgradeText(const std::string& text) {
    Platform::TextLabel* label = _upgradeText.Get();
    // Checked before the text and the fade, since both need the label; the error carries the text
    // that would otherwise vanish unnoticed.
    if (!label) {
        Platform::ErrorOn(*this, std::string("'_upgradeText' is not set; '") + text + "' is not shown");
        return;
    }
    label->SetText(text);
    Platform::UiTweens::Fade(label, 1.0f, kFadeDuration);
}

}  // namespace RunnerTools::Scripts
