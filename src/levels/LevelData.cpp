/*
 * Loads an authored level and manages its single preview track. The preview is built by a
 * RuntimeLevelCreator found in the running engine's scenes and is remembered in tempLevel until it
 * is deleted or replaced.
 */
#include "levels/LevelData.h"

#include "levels/LevelManager.h"
#include "levels/RuntimeLevelCreator.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace RunnerTools::Scripts {

void LevelData::Reflect(Platform::FieldVisitor& v) {
    v("levelID", levelID);
    v("stageIDs", stageIDs);
    v("targetShoeSprite", targetShoeSprite);
    v("correctUpgrades", correctUpgrades);
    v("correctColor", correctColor);
    v("isTutorial", isTutorial);
}

bool LevelData::Load(Platform::AssetLoadContext& context) {
    if (!Asset::Load(context)) return false;
    // Runs after the base load, once the list is filled; the remaining targets keep their order.
    std::erase(correctUpgrades, nullptr);
    return true;
}

void LevelData::CreateTempLevel() {
    if (!Platform::Engine::HasCurrent()) return;
    RuntimeLevelCreator* creator = nullptr;
    // Takes the first creator found, going through scenes and their roots in order.
    for (auto& scene : Platform::Engine::Current().Scenes()) {
        for (size_t i = 0; i < scene->RootCount() && !creator; ++i)
            creator = scene->Root(i)->GetComponentInChildren<RuntimeLevelCreator>(true);
        if (creator) break;
    }
    if (!creator) {
        Platform::Log::Error("LevelData '" + AssetPath() +
                             "': no RuntimeLevelCreator in the scene to build a preview");
        return;
    }
    // Only now, with a creator at hand, is the old preview removed; a failed search leaves it
    // standing. It must go before tempLevel is overwritten, the only reference kept here.
    DeleteTempLevel();
    tempLevel = creator->CreateLevel(*this);
}

void LevelData::DeleteTempLevel() {
    // A preview that is already gone resolves to null, and the engine is then not touched.
    if (LevelManager* level = tempLevel.Get()) Platform::Engine::Current().DestroyImmediate(level->Node());
    tempLevel = nullptr;
}

}  // namespace RunnerTools::Scripts
