/*
 * Writes a space and the saved level number into a label on each game state change, whatever the
 * two states are; Awake only subscribes.
 */
#include "game/LevelTextSetter.h"

#include "game/EventManager.h"
#include "platform/core/Reflection.h"
#include "save/LevelSaveData.h"

namespace Game {

void LevelTextSetter::Reflect(Platform::FieldVisitor& v) {
    v("text", text);
}

void LevelTextSetter::Awake() {
    EventManager::GameStateChanged.Subscribe(this, &LevelTextSetter::OnGameStateChanged);
}

void LevelTextSetter::OnGameStateChanged(GameState, GameState) {
    if (text) text->SetText(" " + std::to_string(Save::LevelSaveData::GetLevel()));
}

}  // namespace Game
