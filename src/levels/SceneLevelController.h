#pragma once
// The other way to provide levels: each level is a whole scene, loaded on top of the game
// scene and unloaded when the next one comes. It shares the stored level number with the
// level catalogue and cycles through its list of scene names. The game's flow builds its
// levels with LevelController; this one only derives its position unless asked.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace RunnerTools::Scripts {

class SceneLevelController : public Platform::Component {
public:
    // Scene names under scenes/ in play order; empty by default.
    std::vector<std::string> levels;
    // Load debugLevelName instead of the list; false by default.
    bool debugMode = false;
    // The scene used in debug mode; empty by default.
    std::string debugLevelName;

    static inline Platform::Event<> OnPreLevelDestroyed;
    static inline Platform::Event<std::string> OnLevelCompleted;
    // Raised as soon as loading starts, before the scene exists.
    static inline Platform::Event<std::string> OnLevelLoaded;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // Stores the level number; the position is not recomputed.
    void SetLevel(int lv);
    void IncreaseLevel();
    void DecreaseLevel();
    void PrepareNewLevel(std::function<void()> onFinishCallback = {});
    void LoadDebugLevel(std::function<void()> onFinishCallback = {});
    void CalculateCurrentLevelIndex();

    int32_t Index() const { return _index; }
    bool HasLevel() const { return _hasLevel; }
    const std::string& LastLevel() const { return _lastLevel; }

private:
    void LoadAdditive(const std::string& sceneName, std::function<void()> onFinishCallback);
    void UnloadLevelScene(const std::string& sceneName);
    Platform::Routine LoadRoutine(std::string sceneName, std::function<void()> onFinishCallback);
    Platform::Routine UnloadRoutine(std::string sceneName);

    int32_t _index = 0;
    int32_t _levelCount = 0;
    bool _hasLevel = false;
    std::string _lastLevel;
};
SR_DECLARE_COMPONENT(SceneLevelController);

}  // namespace RunnerTools::Scripts
