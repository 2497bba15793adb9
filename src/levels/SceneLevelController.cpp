/*
 * Provides levels as whole scenes, one at a time, on top of the main scene.
 * CalculateCurrentLevelIndex derives the position in the list from the stored level number, and
 * PrepareNewLevel announces and unloads the old scene, then starts loading the next. Both the
 * unload and the load run as coroutines after the call has returned, so a caller learns of the new
 * scene through its callback.
 */
#include "levels/SceneLevelController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "save/LevelSaveData.h"

#include <algorithm>

namespace RunnerTools::Scripts {

using Platform::Log;

void SceneLevelController::Reflect(Platform::FieldVisitor& v) {
    v("levels", levels);
    v("debugMode", debugMode);
    v("debugLevelName", debugLevelName);
}

void SceneLevelController::Awake() {
    CalculateCurrentLevelIndex();
}

// Maps the stored number, counted from 1, to a wrapped index counted from 0: with three scenes,
// level 5 gives 4 % 3 = 1. A negative remainder is lifted by adding n, so the index stays within 0
// to n - 1.
void SceneLevelController::CalculateCurrentLevelIndex() {
    _levelCount = Save::LevelSaveData::GetLevel();
    const auto n = static_cast<int32_t>(levels.size());
    // Stored levels below 1 count from the first scene as well.
    _index = n > 0 ? ((_levelCount - 1) % n + n) % n : 0;
}

void SceneLevelController::SetLevel(int lv) {
    Save::LevelSaveData::SetLevel(lv);
}

void SceneLevelController::IncreaseLevel() {
    _index += 1;
    Save::LevelSaveData::IncreaseLevel();
    // Wraps past the end: with three scenes, index 2 goes to 3 % 3 = 0.
    _index = levels.empty() ? 0 : _index % static_cast<int32_t>(levels.size());
}

void SceneLevelController::DecreaseLevel() {
    // Stops at the first scene instead of wrapping, and leaves the stored level number as it is.
    _index = std::max(_index - 1, 0);
}

void SceneLevelController::PrepareNewLevel(std::function<void()> onFinishCallback) {
    if (_hasLevel) {
        // Both events go out before the unload is started, so listeners can still reach the old
        // scene.
        OnPreLevelDestroyed.Raise();
        OnLevelCompleted.Raise(_lastLevel);
        UnloadLevelScene(_lastLevel);
    }
    _hasLevel = true;
    if (debugMode) {
        LoadDebugLevel(std::move(onFinishCallback));
        return;
    }
    if (levels.empty()) {
        Log::Error("SceneLevelController: 'levels' names no scene; no level is loaded");
        // The old level is already on its way out and nothing replaces it.
        _hasLevel = false;
        return;
    }
    // levels is public and may have shrunk since _index was worked out, so the index is clamped
    // before use.
    _lastLevel = levels[static_cast<size_t>(std::clamp(_index, 0, static_cast<int32_t>(levels.size()) - 1))];
    OnLevelLoaded.Raise(_lastLevel);
    LoadAdditive(_lastLevel, std::move(onFinishCallback));
}

// Called directly, it neither unloads the previous level nor sets _hasLevel; PrepareNewLevel does
// both beforehand.
void SceneLevelController::LoadDebugLevel(std::function<void()> onFinishCallback) {
    _lastLevel = debugLevelName;
    OnLevelLoaded.Raise(debugLevelName);
    LoadAdditive(debugLevelName, std::move(onFinishCallback));
}

void SceneLevelController::LoadAdditive(const std::string& sceneName,
                                        std::function<void()> onFinishCallback) {
    StartCoroutine(LoadRoutine(sceneName, std::move(onFinishCallback)));
}

void SceneLevelController::UnloadLevelScene(const std::string& sceneName) {
    // The routine takes the name by value because PrepareNewLevel passes _lastLevel and then
    // overwrites it before the unload happens.
    StartCoroutine(UnloadRoutine(sceneName));
}

// Loading is finished on a later frame, like a real background load, so callers never see
// the scene inside the call that asked for it.
Platform::Routine SceneLevelController::LoadRoutine(std::string sceneName,
                                                    std::function<void()> onFinishCallback) {
    co_await Platform::NextFrame();
    Platform::Scene& scene = Platform::Engine::Current().CreateScene(sceneName);
    if (!Platform::SceneLoader::LoadInto("scenes/" + sceneName, scene))
        Log::Error("SceneLevelController: the level scene 'scenes/" + sceneName + "' could not be loaded");
    // Runs after a failed load too, so a waiting caller is not left hanging.
    if (onFinishCallback) onFinishCallback();
}

// Scenes are torn down after the frame's updates, never while their nodes are being walked.
Platform::Routine SceneLevelController::UnloadRoutine(std::string sceneName) {
    co_await Platform::EndOfFrame();
    auto& engine = Platform::Engine::Current();
    for (auto& scene : engine.Scenes()) {
        // The main scene is passed over even if it has the same name.
        if (scene.get() != &engine.MainScene() && scene->Name() == sceneName) {
            engine.UnloadScene(*scene);
            // Ends at the first match, without walking on through a list the unload may have
            // changed.
            co_return;
        }
    }
}

}  // namespace RunnerTools::Scripts
