/*
 * Ties the hint's visibility to three game events: the start of gameplay compares the saved level
 * with `level`, while the finish stage and the end of gameplay both hide the hint. Awake
 * subscribes and OnDestroy takes back the same three subscriptions, so a new one has to be added
 * in both.
 */
#include "ui/LevelTutorial.h"

#include "game/EventManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "save/LevelSaveData.h"

namespace UI {

using Game::EventManager;

void LevelTutorial::Reflect(Platform::FieldVisitor& v) {
    v("hint", hint, Platform::FieldFlags::Required);
    v("level", level);
}

void LevelTutorial::Awake() {
    if (!hint) Platform::ErrorOn(*this, "'hint' is not set; there is nothing to show");
    // The hint may be authored active, so it is hidden until a run starts.
    Hide();
    EventManager::GameplayStarted.Subscribe(this, &LevelTutorial::OnGameplayStarted);
    EventManager::FinishStage.Subscribe(this, &LevelTutorial::Hide);
    EventManager::GameplayFinished.Subscribe(this, &LevelTutorial::OnGameplayFinished);
}

void LevelTutorial::OnDestroy() {
    EventManager::GameplayStarted.Unsubscribe(this, &LevelTutorial::OnGameplayStarted);
    EventManager::FinishStage.Unsubscribe(this, &LevelTutorial::Hide);
    EventManager::GameplayFinished.Unsubscribe(this, &LevelTutorial::OnGameplayFinished);
}

void LevelTutorial::OnGameplayStarted() {
    // Sets the state both ways: with `level` at 1, a run of level 2 switches the hint off.
    if (Platform::SceneNode* node = hint.Get()) node->SetActive(Save::LevelSaveData::GetLevel() == level);
}

void LevelTutorial::Hide() {
    if (Platform::SceneNode* node = hint.Get()) node->SetActive(false);
}

}  // namespace UI
