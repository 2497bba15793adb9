/*
 * Switches the view by moving a higher priority from one virtual camera to another. The menu view
 * is requested directly, while the run and finish views follow the GameplayStarted and FinishStage
 * events; all of them go through ActivateCamera, which relies on activeCameraType to know which
 * camera to lower. Shaking is separate: it raises the run camera's noise, and either a routine or
 * OnDisable brings it back to 0.
 */
#include "game/CameraController.h"

#include "game/EventManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

namespace Game {

using Platform::VirtualCamera;
using Platform::FieldFlags::NotSaved;

void CameraController::Reflect(Platform::FieldVisitor& v) {
    v("startCamera", startCamera);
    v("gameCamera", gameCamera);
    v("finishCamera", finishCamera);
    v("brain", brain);
    v("defaultBlendTime", defaultBlendTime);
    v("activeCameraType", activeCameraType, NotSaved);
}

void CameraController::Awake() {
    if (VirtualCamera* camera = gameCamera.Get())
        gameCameraNoise = camera->GetComponent<Platform::CameraNoise>();
    if (!gameCameraNoise)
        Platform::ErrorOn(*this, "the game camera has no CameraNoise beside it; it will not shake");
    // The run camera holds still until something shakes it.
    else
        gameCameraNoise->amplitudeGain = 0;
}

void CameraController::Start() {
    EventManager::GameplayStarted.Subscribe(this, &CameraController::ActivateGameCamera);
    // Finish sets the finish camera's lookAt before it raises this event, so the blend heads for a
    // camera that is already aimed.
    EventManager::FinishStage.Subscribe(this, &CameraController::ActivateFinishCamera);
}

VirtualCamera* CameraController::GetCamera(CameraType cameraType) const {
    switch (cameraType) {
        case CameraType::GameCamera:
            return gameCamera.Get();
        case CameraType::FinishCamera:
            return finishCamera.Get();
        default:
            return startCamera.Get();
    }
}

void CameraController::ActivateStartCamera() {
    ActivateCamera(CameraType::StartCamera, 0);
}

void CameraController::ActivateCamera(CameraType cameraType, float blendTime) {
    // Lowering comes before raising, and before activeCameraType is overwritten. Activating the
    // camera that is already live thus takes it from 10 to 9 and back to 10; in the reverse order
    // it would end at 9.
    if (VirtualCamera* leaving = GetCamera(activeCameraType)) leaving->priority = deActiveCameraPriority;
    activeCameraType = cameraType;
    // Only exactly -1 selects the default; 0 passes through as a cut, as ActivateStartCamera uses
    // it.
    if (blendTime == -1) blendTime = defaultBlendTime;
    if (Platform::CameraBrain* b = brain.Get()) b->defaultBlendTime = blendTime;
    if (VirtualCamera* live = GetCamera(cameraType)) live->priority = activeCameraPriority;
}

void CameraController::ActivateGameCamera() {
    ActivateCamera(CameraType::GameCamera);
}

void CameraController::ActivateFinishCamera() {
    ActivateCamera(CameraType::FinishCamera);
}

void CameraController::DeActivateCamera(VirtualCamera* camera) {
    if (camera) camera->priority = deActiveCameraPriority;
}

void CameraController::SetCameraTargets(Platform::SceneNode* target) {
    for (VirtualCamera* camera : {startCamera.Get(), gameCamera.Get(), finishCamera.Get()}) {
        if (!camera) continue;
        camera->follow = target;
        camera->lookAt = target;
        // A new shoe stands somewhere else: go straight to it, no glide from the old place.
        camera->ResetDamping();
    }
}

void CameraController::SetFinishCameraLookAt(Platform::SceneNode* target) {
    // Changes the aim only and leaves follow as it was. A later SetCameraTargets overwrites this
    // aim.
    if (VirtualCamera* camera = finishCamera.Get()) camera->lookAt = target;
}

void CameraController::ShakeGameCamera(float intensity, float time) {
    // A second request neither extends nor strengthens the running shake. Were it let in, the
    // first routine would still end at its own time and cut the newer shake short.
    if (_isShaking) return;
    _isShaking = true;
    if (Platform::CameraNoise* noise = gameCameraNoise.Get()) noise->amplitudeGain = intensity;
    // A routine of this scene-long component, not a delayed call: the finish kills every
    // running tween and delayed call, and a shake must still end.
    _shakeRoutine = StartCoroutine(EndShakeAfter(time));
}

void CameraController::OnDisable() {
    // The routine that ends a shake stops with the component; end the shake with it.
    if (!_isShaking) return;
    if (Platform::CameraNoise* noise = gameCameraNoise.Get()) noise->amplitudeGain = 0;
    // Without this reset the check in ShakeGameCamera would refuse every later shake.
    _isShaking = false;
}

Platform::Routine CameraController::EndShakeAfter(float time) {
    co_await Platform::Seconds(time);
    if (Platform::CameraNoise* noise = gameCameraNoise.Get()) noise->amplitudeGain = 0;
    _isShaking = false;
}

}  // namespace Game
