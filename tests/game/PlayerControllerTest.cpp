/*
 * Runs the shoe's controller and the touch drag through scripted fingers and game events, then
 * checks positions, speed and steering after an exact number of frames. The fixture puts a
 * scripted touch source behind the input system and adds the input handler. Shoe() then builds the
 * node tree and track and runs the first frame. Each test that needs movement raises the gameplay
 * start event itself, since until then the shoe ignores both time and drags. Events and screen
 * density are global state, so the fixture resets them around each test. The drag tests reuse the
 * same fixture but build no shoe.
 */
#include "game/EventManager.h"
#include "game/InputHandler.h"
#include "game/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/math/SplinePath.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Platform::SceneNode;
using Platform::SplinePath;
using Platform::Vec2;
using Platform::Vec3;
using RunnerTools::Scripts::InputHandler;
using RunnerTools::Scripts::PlayerController;

// One frame's length in seconds; the expected values rely on Frames(1) advancing the game by this
// much, so 60 frames make one second.
constexpr float kDt = 1.0f / 60.0f;

// A shoe on a track of straight splines along +z, each 10 long, the first starting at the
// origin; the screen has 100 dpi so 10 pixels of drag are a tenth of an inch.
class PlayerControllerTest : public TestSupport::EngineFixture {
protected:
    // Events are cleared here as well as in the destructor, so a subscriber left by an earlier
    // test cannot react to this one's events.
    PlayerControllerTest() {
        Game::EventManager::ClearAll();
        Platform::Screen::SetDpi(100);
        // The input system takes ownership of the source; touches_ only borrows it, to queue
        // touches later.
        touches_ = &engine_.GetSystem<Platform::InputSystem>().SetSource(
            std::make_unique<Platform::ScriptedTouchSource>());
        Node("Input")->AddComponent<InputHandler>();
    }
    ~PlayerControllerTest() override {
        Game::EventManager::ClearAll();
        Platform::Screen::Reset();
    }

    // With just two points, distance along the spline equals the change in z, which lets the tests
    // compare travel with world positions directly.
    SplinePath* Straight(float z0, float length) {
        auto* spline = Node("Spline")->AddComponent<SplinePath>();
        spline->SetPoints({Vec3(0, 0, z0), Vec3(0, 0, z0 + length)});
        return spline;
    }
    // The shoe after its first frame; `startDistance` along the first spline.
    PlayerController* Shoe(float startDistance, int splines = 2) {
        // The controller moves the root along the track, while steering and turning show on the
        // child shoe. The fields are filled in before Frames(1), because the first frame already
        // places the shoe at startDistance. With `splines` at 0 the list stays empty.
        SceneNode* root = Node("PlayerRoot");
        SceneNode* shoe = root->CreateChild("Shoe");
        shoe->SetLocalPosition(Vec3(0, 0.5f, 0));
        auto* c = root->AddComponent<PlayerController>();
        c->player = shoe;
        c->tracker = root->CreateChild("Tracker");
        c->tracker2 = root->CreateChild("Tracker2");
        c->startDistance = startDistance;
        // Spline i starts at z = 10 * i, exactly where the one before it ends, so crossing over
        // leaves no gap.
        for (int i = 0; i < splines; ++i)
            c->splineList.emplace_back(Straight(10.0f * static_cast<float>(i), 10));
        Frames(1);
        return c;
    }
    // Moves the first finger by `pixels` along x on each of the next `frames` frames.
    void DragX(float pixels, int frames) {
        // The last argument is a delay in frames, 0 being the next one. The press takes a frame of
        // its own, so playing the whole drag needs `frames` + 1 frames.
        touches_->Press(0, Vec2(500, 500), 0);
        for (int i = 1; i <= frames; ++i)
            touches_->Move(0, Vec2(500 + pixels * static_cast<float>(i), 500), i);
    }

    Platform::ScriptedTouchSource* touches_ = nullptr;
};

TEST_F(PlayerControllerTest, ShoeWaitsAtItsStartUntilTheRunBegins) {
    PlayerController* c = Shoe(3);
    EXPECT_NEAR(c->Node().Position().z, 3.0f, 1e-4f);
    EXPECT_NEAR(c->tracker->Position().z, 3.0f, 1e-4f);
    EXPECT_EQ(c->_currentSpeed, 0.0f);

    // Each move is 0.4 inch, enough to shift the target by 1.2 units if steering were live; 8
    // frames play the press and all 5 moves.
    DragX(40, 5);
    Frames(8);
    EXPECT_NEAR(c->Node().Position().z, 3.0f, 1e-4f);
    EXPECT_EQ(c->TargetOffset(), 0.0f);
    EXPECT_EQ(c->player->LocalPosition().x, 0.0f);

    Game::EventManager::OnGameplayStarted();
    Frames(60);
    EXPECT_NEAR(c->Node().Position().z, 3.0f + 4.0f, 1e-3f);  // one second at moveSpeed 4
}

TEST_F(PlayerControllerTest, StepPastTheEndCarriesOntoTheNextSpline) {
    PlayerController* c = Shoe(9.9f);
    c->moveSpeed = 0.3f / kDt;  // a step of 0.3 per frame overshoots the end by 0.2
    Game::EventManager::OnGameplayStarted();
    Frames(1);
    EXPECT_EQ(c->SplineIndex(), 1);
    // Travel is counted from the start of the current spline, not of the track: 9.9 + 0.3 - 10
    // leaves 0.2, while the world z is 10.2.
    EXPECT_NEAR(c->TotalTravel(), 0.2f, 1e-4f);
    EXPECT_NEAR(c->Node().Position().z, 10.2f, 1e-3f);
}

TEST_F(PlayerControllerTest, EndOfTheLastSplineStopsTheShoeForGood) {
    PlayerController* c = Shoe(9, 1);
    Game::EventManager::OnGameplayStarted();
    // One unit remains and 30 frames at speed 4 would cover two, so the end is reached about half
    // way through.
    Frames(30);
    EXPECT_TRUE(c->IsRoadFinished());
    const float z = c->Node().Position().z;
    Frames(10);
    EXPECT_EQ(c->Node().Position().z, z);
    EXPECT_LE(z, 10.0f + 1e-4f);
}

TEST_F(PlayerControllerTest, PushedBackPastTheStartStaysOnTheSameSpline) {
    PlayerController* c = Shoe(9.9f);
    c->moveSpeed = 0.3f / kDt;
    Game::EventManager::OnGameplayStarted();
    Frames(1);
    ASSERT_EQ(c->SplineIndex(), 1);
    c->speedMultiplier = -1.5f;
    Frames(3);
    EXPECT_EQ(c->SplineIndex(), 1);
    // Travel may go below zero, but the position is held at this spline's start, z = 10, and the
    // index does not go back to 0.
    EXPECT_LT(c->TotalTravel(), 0.0f);
    EXPECT_NEAR(c->Node().Position().z, 10.0f, 1e-4f);
}

TEST_F(PlayerControllerTest, SteeringStaysOnTheRoadAndSmoothsTowardsTheTarget) {
    PlayerController* c = Shoe(0, 3);
    Game::EventManager::OnGameplayStarted();
    // 3 inches to the right in one frame asks for 9 units; the road allows 3.
    DragX(300, 1);
    Frames(2);
    EXPECT_EQ(c->TargetOffset(), 3.0f);
    // The visible shoe closes 8/60 of the gap per frame.
    EXPECT_NEAR(c->CurrentOffset(), 3.0f * (8.0f / 60.0f), 1e-4f);
    // The offset is now 0.4: the shoe and tracker2 take all of it, tracker only half, 0.2, and the
    // shoe keeps its height.
    EXPECT_NEAR(c->player->LocalPosition().x, c->CurrentOffset(), 1e-6f);
    EXPECT_NEAR(c->tracker2->LocalPosition().x, c->CurrentOffset(), 1e-6f);
    EXPECT_NEAR(c->tracker->LocalPosition().x, c->CurrentOffset() * 0.5f, 1e-6f);
    EXPECT_NEAR(c->player->LocalPosition().y, 0.5f, 1e-6f);

    // Lifting and pressing again starts a new drag. The move of -5800 pixels is 58 inches to the
    // left, far past the road's edge, so the target is clamped to -3.
    touches_->Release(0, Vec2(800, 500));
    touches_->Press(0, Vec2(800, 500), 1);
    touches_->Move(0, Vec2(-5000, 500), 2);
    Frames(4);
    EXPECT_EQ(c->TargetOffset(), -3.0f);
}

TEST_F(PlayerControllerTest, ShoeTurnsIntoTheDragAndStraightensAgain) {
    PlayerController* c = Shoe(0, 3);
    Game::EventManager::OnGameplayStarted();
    DragX(10, 1);  // a tenth of an inch in one frame
    Frames(2);
    // 0.1 inch x 3 x 16 = 4.8 degrees, shown, then relaxed by 4/60 before the next frame.
    EXPECT_NEAR(Platform::DeltaAngle(0, c->player->LocalEulerAngles().y), 4.8f, 1e-3f);
    // The node still shows 4.8 degrees while LookRotation() already holds the relaxed value, 4.8 x
    // 56/60 = 4.48.
    float expected = 4.8f * (1 - 4 * kDt);
    EXPECT_NEAR(c->LookRotation(), expected, 1e-4f);
    // The finger stays down but does not move, so nothing is added and the turn only decays, to
    // about 3.17 after these five frames.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        expected *= 1 - 4 * kDt;
    }
    EXPECT_NEAR(c->LookRotation(), expected, 1e-4f);

    // However hard the drag, the turn stays within 30 degrees.
    touches_->Move(0, Vec2(5000, 500));
    Frames(1);
    // DeltaAngle gives the signed difference from 0, so the check does not depend on how the Euler
    // angle is wrapped.
    EXPECT_NEAR(Platform::DeltaAngle(0, c->player->LocalEulerAngles().y), 30.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, SpeedChanges) {
    PlayerController* c = Shoe(0, 3);
    Game::EventManager::OnGameplayStarted();
    // The argument is the easing time in seconds; with 0 the speed changes inside the call, before
    // another frame runs.
    c->StopPlayer(0);
    EXPECT_EQ(c->_currentSpeed, 0.0f);
    const float z = c->Node().Position().z;
    Frames(1);
    EXPECT_EQ(c->Node().Position().z, z);

    c->ContinuePlayer(0);
    EXPECT_EQ(c->_currentSpeed, 4.0f);
    c->StopPlayer(1.4f);
    // Half of the 1.4 second ease: the speed must lie strictly between the ends, but the shape of
    // the curve is left open.
    Frames(42);  // 0.7 s
    EXPECT_GT(c->_currentSpeed, 0.0f);
    EXPECT_LT(c->_currentSpeed, 4.0f);
    Frames(42);
    EXPECT_NEAR(c->_currentSpeed, 0.0f, 1e-5f);

    // Easing back to speed, then stopped at once: the stop holds.
    c->ContinuePlayer(3.6f);
    Frames(60);
    EXPECT_GT(c->_currentSpeed, 0.0f);
    // Only 1 of the 3.6 seconds has passed, so the ease is still running. The stop has to cancel
    // it, or the following 60 frames would raise the speed again.
    c->StopPlayer(0);
    Frames(60);
    EXPECT_EQ(c->_currentSpeed, 0.0f);
}

TEST_F(PlayerControllerTest, FinishedRunStopsTheShoe) {
    PlayerController* c = Shoe(0, 3);
    Game::EventManager::OnGameplayStarted();
    Frames(10);
    Game::EventManager::OnGameplayFinished(true);
    // Checked before another frame runs: the event itself switches the controller off.
    EXPECT_FALSE(c->isActive);
    const float z = c->Node().Position().z;
    Frames(10);
    EXPECT_EQ(c->Node().Position().z, z);
}

TEST_F(PlayerControllerTest, ShoeWithoutATrackIsReportedAndStandsStill) {
    PlayerController* c = Shoe(0, 0);
    // The error comes from the first frame, run inside Shoe(), before the run begins. An empty
    // track then counts as finished.
    EXPECT_TRUE(ErrorMentions({"PlayerRoot", "no track"}));
    Game::EventManager::OnGameplayStarted();
    Frames(5);
    EXPECT_TRUE(c->IsRoadFinished());
}

// --- the drag ------------------------------------------------------------------------

class InputHandlerTest : public PlayerControllerTest {};

TEST_F(InputHandlerTest, FirstFingerDragsInPixelsAndInches) {
    // The whole script is queued up front with delays 0 to 4, and each Frames(1) below plays one
    // step of it.
    touches_->Press(0, Vec2(100, 100), 0);
    touches_->Move(0, Vec2(120, 90), 1);
    touches_->Press(1, Vec2(600, 600), 1);  // a second finger changes nothing
    touches_->Move(1, Vec2(900, 900), 2);
    touches_->Release(0, Vec2(150, 90), 2);
    touches_->Move(1, Vec2(910, 900), 4);

    Frames(1);  // began: no movement yet
    EXPECT_TRUE(InputHandler::GetMouseButtonDown());
    EXPECT_EQ(InputHandler::DeltaMousePosition(), Vec2(0));
    EXPECT_EQ(InputHandler::GetMousePosition(), Vec3(100, 100, 0));

    Frames(1);
    EXPECT_TRUE(InputHandler::GetMouseButton());
    EXPECT_EQ(InputHandler::DeltaMousePosition(), Vec2(20, -10));
    EXPECT_NEAR(InputHandler::DeltaMouseInchesPosition().x, 0.2f, 1e-6f);

    Frames(1);  // lifted: the last movement still counts
    EXPECT_TRUE(InputHandler::GetMouseButtonUp());
    EXPECT_FALSE(InputHandler::GetMouseButton());
    EXPECT_EQ(InputHandler::DeltaMousePosition(), Vec2(30, 0));

    // Finger 0 ended at (150, 90) and finger 1 rests at (900, 900); a difference taken across the
    // two would be a false drag of (750, 810).
    Frames(1);  // the second finger is first now: it starts afresh instead of jumping
    EXPECT_EQ(InputHandler::DeltaMousePosition(), Vec2(0));
    Frames(1);
    EXPECT_EQ(InputHandler::DeltaMousePosition(), Vec2(10, 0));
}

TEST_F(InputHandlerTest, NoTouchMeansNoDragAndNoPosition) {
    Frames(2);
    EXPECT_FALSE(InputHandler::GetMouseButtonDown());
    EXPECT_FALSE(InputHandler::GetMouseButton());
    EXPECT_FALSE(InputHandler::GetMouseButtonUp());
    EXPECT_EQ(InputHandler::GetMousePosition(), Vec3(0));
    EXPECT_EQ(InputHandler::DeltaMousePosition(), Vec2(0));
}

TEST_F(InputHandlerTest, ScreenWithoutADensitySteersAsAReferencePhone) {
    Platform::Screen::SetDpi(0);
    // A handler is added after the density changes, and no frame runs before the checks, so the
    // fallback must already hold here. Dividing by a density of 0 would give a value that is not
    // finite.
    Node("Input2")->AddComponent<InputHandler>();
    EXPECT_EQ(InputHandler::ScreenDPI(), 160.0f);
    EXPECT_TRUE(std::isfinite(InputHandler::DeltaMouseInchesPosition().x));
}

}  // namespace
