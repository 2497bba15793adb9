#pragma once
// Films the run with three virtual cameras (menu, run, finish) and switches between them by
// priority: the live camera gets 10, the one left gets 9, and the brain blends over the time
// set just before the switch. All three follow and look at the shoe's camera target. The run
// camera can shake for a while through its noise amplitude.
#include "platform/anim/CameraBrain.h"
#include "platform/anim/CameraNoise.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace Game {

class CameraController : public Platform::Component {
public:
    enum class CameraType : int32_t { StartCamera = 0, GameCamera = 1, FinishCamera = 2 };

    Platform::Ref<Platform::VirtualCamera> startCamera;  // the menu view; none by default
    // The run view, with a CameraNoise beside it; none by default.
    Platform::Ref<Platform::VirtualCamera> gameCamera;
    Platform::Ref<Platform::VirtualCamera> finishCamera;  // the finish view; none by default
    Platform::Ref<Platform::CameraBrain> brain;  // holds the blend time of the next switch; none by default
    float defaultBlendTime = 1;                  // blend time when none is given, seconds; 1 by default
    // The camera activated last; StartCamera by default.
    CameraType activeCameraType = CameraType::StartCamera;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // A cut to the menu view.
    void ActivateStartCamera();
    // A blend time of -1 means defaultBlendTime. Types other than GameCamera and
    // FinishCamera select the start camera.
    void ActivateCamera(CameraType cameraType, float blendTime = -1);
    void SetCameraTargets(Platform::SceneNode* target);
    void SetFinishCameraLookAt(Platform::SceneNode* target);
    Platform::VirtualCamera* GetCamera(CameraType cameraType) const;
    // Ignored while a shake runs; ends after `time` seconds of game time.
    void ShakeGameCamera(float intensity, float time);

    bool IsShaking() const { return _isShaking; }
    static constexpr int32_t ActiveCameraPriority() { return activeCameraPriority; }
    static constexpr int32_t DeActiveCameraPriority() { return deActiveCameraPriority; }

private:
    void ActivateGameCamera();
    void ActivateFinishCamera();
    void DeActivateCamera(Platform::VirtualCamera* camera);
    Platform::Routine EndShakeAfter(float time);

    static constexpr int32_t activeCameraPriority = 10;
    static constexpr int32_t deActiveCameraPriority = 9;
    Platform::Ref<Platform::CameraNoise> gameCameraNoise;
    bool _isShaking = false;
    Platform::RoutineId _shakeRoutine;
};
SR_DECLARE_COMPONENT(CameraController);

}  // namespace Game

SR_ENUM(Game::CameraController::CameraType, StartCamera, GameCamera, FinishCamera);
