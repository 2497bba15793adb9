#pragma once
// The one place where a run begins and ends. Starting marks the run active and tells
// everyone; finishing counts once per run, reports the outcome, advances the stored level
// on success and, after an optional delay, raises GameplayFinished. Between runs it
// rebuilds the level.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"

#include <functional>

namespace RunnerTools::Scripts {
class LevelController;
}
namespace Casual::Scripts {
class CurrencyController;
}

namespace Game {

class CameraController;

class GameplayController : public Platform::Component {
public:
    // The three run cameras. Default none.
    Platform::Ref<CameraController> cameraController;
    // The level catalogue and the built level. Default none.
    Platform::Ref<RunnerTools::Scripts::LevelController> levelController;
    // The counter of the money collected in this run. Default none.
    Platform::Ref<Casual::Scripts::CurrencyController> currencyController;

    // Raised after SkipLevel.
    Platform::Event<> OnLevelSkipped;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    bool IsActive() const { return isActive_; }

    void StartGameplay();
    void FinishGameplay(bool success, float delay = 0, std::function<void()> onFinished = {});
    void NextLevel();
    void RestartLevel();
    void RetryGameplay();
    void PrevLevel();
    void GotoLevel(int value);
    void SkipLevel();

private:
    Platform::Routine FinishAfter(bool success, float delay, std::function<void()> onFinished);

    bool isActive_ = false;
};
SR_DECLARE_COMPONENT(GameplayController);

}  // namespace Game
