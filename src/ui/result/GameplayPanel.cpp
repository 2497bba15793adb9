/*
 * Brings up the comparison display when the finish stage event fires. A display that is not set is
 * reported at Awake and passed over at the finish, and nothing here turns the display off again.
 */
#include "ui/result/GameplayPanel.h"

#include "game/EventManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace UI::Panels {

void GameplayPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("_comparisonPanel", _comparisonPanel, Platform::FieldFlags::Required);
}

void GameplayPanel::Awake() {
    Game::EventManager::FinishStage.Subscribe(this, &GameplayPanel::ShowComparison);
    if (!_comparisonPanel) Platform::ErrorOn(*this, "_comparisonPanel is not set");
}

void GameplayPanel::ShowComparison() {
    if (ComparisonPanel* comparison = _comparisonPanel.Get()) comparison->Node().SetActive(true);
}

}  // namespace UI::Panels
