#include "ui/result/GameplayPanel.h"

#include "game/EventManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace UI::Panels {

SR_REGISTER_COMPONENT(GameplayPanel);

void GameplayPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("_comparisonPanel", _comparisonPanel);
}

void GameplayPanel::Awake() {
    Game::EventManager::FinishStage.Subscribe(this, &GameplayPanel::ShowComparison);
    if (!_comparisonPanel)
        Platform::Log::Error("GameplayPanel '" + Node().Path() + "': _comparisonPanel is not set");
}

void GameplayPanel::ShowComparison() {
    if (ComparisonPanel* comparison = _comparisonPanel.Get()) comparison->Node().SetActive(true);
}

}  // namespace UI::Panels
