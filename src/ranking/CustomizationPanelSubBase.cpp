/*
 * Shows and hides a page through its content node, leaving the page's own node alone, and lets
 * OnLoad run once, whether Awake or an outside caller reaches Load first.
 */
#include "ranking/CustomizationPanelSubBase.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace Casual::Leaderboard::Scripts {

void CustomizationPanelSubBase::Reflect(Platform::FieldVisitor& v) {
    v("content", content);
}

void CustomizationPanelSubBase::Awake() {
    Load();
}

void CustomizationPanelSubBase::Activate() {
    if (content) content->Node().SetActive(true);
}

void CustomizationPanelSubBase::DeActivate() {
    if (content) content->Node().SetActive(false);
}

void CustomizationPanelSubBase::Load() {
    if (_loaded) return;
    // Set before OnLoad, so a Load made from inside it returns at once.
    _loaded = true;
    OnLoad();
}

}  // namespace Casual::Leaderboard::Scripts
