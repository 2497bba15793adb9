/*
 * Puts a controller in charge of three virtual cameras and a brain, and checks what it leaves in
 * them. The live camera is told by priority, 10 against 9 for the other two, and the blend time is
 * written to the brain as part of the same switch. Switches are asked for by direct calls or
 * through the static events, which are emptied before and after each test because they outlive the
 * fixture. A shake shows as the gain of the noise component that sits on the game camera's node.
 */
#include "game/CameraController.h"
#include "game/EventManager.h"
#include "platform/anim/CameraBrain.h"
#include "platform/anim/CameraNoise.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::CameraController;
using Platform::VirtualCamera;
using Type = CameraController::CameraType;

class CameraControllerTest : public TestSupport::EngineFixture {
protected:
    CameraControllerTest() {
        Game::EventManager::ClearAll();
        brain_ = Node("MainCamera")->AddComponent<Platform::CameraBrain>();
        auto* start = Node("StartCam")->AddComponent<VirtualCamera>();
        auto* game = Node("GameCam")->AddComponent<VirtualCamera>();
        noise_ = game->Node().AddComponent<Platform::CameraNoise>();
        auto* finish = Node("FinishCam")->AddComponent<VirtualCamera>();
        // Same numbers as after a switch to the start camera, so it is live before the controller
        // is asked for anything.
        start->priority = 10;
        game->priority = finish->priority = 9;
        // The controller finds the noise when it wakes, so its fields come first.
        auto* node = engine_.MainScene().CreateNode("Cameras");
        node->SetActive(false);
        controller_ = node->AddComponent<CameraController>();
        controller_->startCamera = start;
        controller_->gameCamera = game;
        controller_->finishCamera = finish;
        controller_->brain = brain_;
        node->SetActive(true);
        Frames(1);
    }
    ~CameraControllerTest() override { Game::EventManager::ClearAll(); }

    int Priority(Type t) const { return controller_->GetCamera(t)->priority; }

    Platform::CameraBrain* brain_ = nullptr;
    Platform::CameraNoise* noise_ = nullptr;
    CameraController* controller_ = nullptr;
};

TEST_F(CameraControllerTest, SwitchingRaisesTheNewCameraAndLowersTheOld) {
    struct Step {
        Type type;
        float blend;  // as passed; -1 is the default
        float expectedBlend;
    };
    // The steps run on one controller in this order, so each starts from the priorities the step
    // before it left behind.
    const Step steps[] = {
        {Type::GameCamera, -1, 1},
        {Type::FinishCamera, 2.5f, 2.5f},
        {Type::FinishCamera, 0.5f, 0.5f},  // the same camera again stays live
        {static_cast<Type>(7), 3, 3},      // an unknown type is the start camera
    };
    for (const auto& s : steps) {
        controller_->ActivateCamera(s.type, s.blend);
        // The expected camera for a type outside the three: 7 falls through to the start camera,
        // which must then hold 10 while the other two drop to 9.
        const Type live =
            s.type == Type::GameCamera || s.type == Type::FinishCamera ? s.type : Type::StartCamera;
        for (Type t : {Type::StartCamera, Type::GameCamera, Type::FinishCamera})
            EXPECT_EQ(Priority(t), t == live ? 10 : 9)
                << static_cast<int>(s.type) << " -> " << static_cast<int>(t);
        EXPECT_EQ(brain_->defaultBlendTime, s.expectedBlend);
    }
}

TEST_F(CameraControllerTest, RunEventsBlendAndTheNextLevelCutsBack) {
    // No camera call is made here: the controller reacts to the event itself, and has switched by
    // the time the raise returns.
    Game::EventManager::OnGameplayStarted();
    EXPECT_EQ(controller_->activeCameraType, Type::GameCamera);
    EXPECT_EQ(brain_->defaultBlendTime, 1.0f);
    Frames(1);
    EXPECT_EQ(brain_->ActiveVirtualCamera(), controller_->gameCamera.Get());
    EXPECT_TRUE(brain_->IsBlending());
    // 90 frames are 1.5 seconds, longer than the 1 second blend, so the next switch starts from a
    // settled camera.
    Frames(90);

    Game::EventManager::OnFinishStage();
    EXPECT_EQ(controller_->activeCameraType, Type::FinishCamera);
    Frames(90);
    EXPECT_EQ(brain_->ActiveVirtualCamera(), controller_->finishCamera.Get());

    // A blend time of 0 is a cut. One frame is therefore enough for the brain to show the start
    // camera with no blend running.
    controller_->ActivateStartCamera();
    EXPECT_EQ(brain_->defaultBlendTime, 0.0f);
    Frames(1);
    EXPECT_EQ(brain_->ActiveVirtualCamera(), controller_->startCamera.Get());
    EXPECT_FALSE(brain_->IsBlending());
}

TEST_F(CameraControllerTest, ShakeRunsOnceForItsTimeInGameTime) {
    EXPECT_EQ(noise_->amplitudeGain, 0.0f);  // still until shaken
    controller_->ShakeGameCamera(1, 1);
    EXPECT_EQ(noise_->amplitudeGain, 1.0f);
    // Half of the one-second shake. The 31 frames further down bring the total to 61, just past
    // its end; had the second call started a new 5 second shake, the gain would still be up then.
    Frames(30);
    controller_->ShakeGameCamera(0.4f, 5);  // ignored: neither changed nor extended
    EXPECT_EQ(noise_->amplitudeGain, 1.0f);
    Frames(31);
    EXPECT_EQ(noise_->amplitudeGain, 0.0f);
    EXPECT_FALSE(controller_->IsShaking());

    // Half the time scale: the shake lasts two real seconds.
    Platform::Time::SetTimeScale(0.5f);
    controller_->ShakeGameCamera(0.7f, 1);
    // At half scale one game second takes 120 frames. After 100 the shake is still at full gain,
    // and after 125 it is over.
    Frames(100);
    EXPECT_EQ(noise_->amplitudeGain, 0.7f);
    Frames(25);
    EXPECT_EQ(noise_->amplitudeGain, 0.0f);
    Platform::Time::SetTimeScale(1);
}

TEST_F(CameraControllerTest, TargetsGoToAllThreeCameras) {
    auto* tracker = Node("Tracker");
    controller_->SetCameraTargets(tracker);
    for (Type t : {Type::StartCamera, Type::GameCamera, Type::FinishCamera}) {
        EXPECT_EQ(controller_->GetCamera(t)->follow.Get(), tracker);
        EXPECT_EQ(controller_->GetCamera(t)->lookAt.Get(), tracker);
    }
    auto* podium = Node("Podium");
    // Moves the look-at of the finish camera alone; the game camera must keep the tracker.
    controller_->SetFinishCameraLookAt(podium);
    EXPECT_EQ(controller_->finishCamera->lookAt.Get(), podium);
    EXPECT_EQ(controller_->gameCamera->lookAt.Get(), tracker);
}

}  // namespace
