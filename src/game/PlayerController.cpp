/*
 * Moves a shoe along a list of splines by accumulated distance while drag input shifts it
 * sideways. Start subscribes to the gameplay events, picks the first spline and places the nodes,
 * so the list has to be set before it runs; StartPlayer then opens the gate that Update checks.
 * Update turns speed into travel, travel into a spline percent and that into a pose for its own
 * node, then writes offset and yaw to the shoe and trackers. StopPlayer and ContinuePlayer act
 * only through _currentSpeed, which Update reads.
 */
#include "game/PlayerController.h"

#include "game/CameraController.h"
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/InputHandler.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace RunnerTools::Scripts {

using Platform::SceneNode;
using Platform::SplinePath;
using Platform::Vec3;
using Platform::FieldFlags::NotSaved;

namespace {
// Ahead of the start, to aim the shoe along the road before it moves.
constexpr double kLookAheadPercent = 0.005;
}  // namespace

void PlayerController::Reflect(Platform::FieldVisitor& v) {
    v("isActive", isActive, NotSaved);
    v("splineComputer", splineComputer, NotSaved);
    v("splineList", splineList, NotSaved);
    v("player", player);
    v("tracker", tracker);
    v("tracker2", tracker2);
    v("startDistance", startDistance);
    v("clampLimitMin", clampLimitMin);
    v("clampLimitMax", clampLimitMax);
    v("trackerCoef", trackerCoef);
    v("moveSpeed", moveSpeed);
    v("horizontalSpeed", horizontalSpeed);
    v("horizontalMoveLerpSpeed", horizontalMoveLerpSpeed);
    v("rotationLerpSpeed", rotationLerpSpeed);
    v("lookRotationClamp", lookRotationClamp);
    v("lookDirectionMultiplier", lookDirectionMultiplier);
    v("localLookLerp", localLookLerp);
    v("speedMultiplier", speedMultiplier);
    v("_currentSpeed", _currentSpeed, NotSaved);
}

void PlayerController::Start() {
    Game::EventManager::GameplayStarted.Subscribe(this, &PlayerController::StartPlayer);
    Game::EventManager::GameplayFinished.Subscribe(this, &PlayerController::OnGameplayFinished);
    _subscribed = true;

    _splineIndex = 0;
    splineComputer = splineList.empty() ? nullptr : splineList.front();
    _getInput = true;
    _currentSpeed = 0;
    _transform = &Node();
    if (!player || !tracker || !tracker2)
        Platform::Log::Error(
            "PlayerController on '" + Node().Path() +
            "': 'player', 'tracker' and 'tracker2' must all be set; the missing ones are left alone");
    if (!splineComputer) {
        Platform::ErrorOn(*this, "the level has no track to drive; the shoe stays where it is");
        // Makes Update return before it needs a spline, even once StartPlayer has set isActive.
        _isRoadFinished = true;
    } else {
        PlaceAtStart();
    }
    AimCameras();
}

void PlayerController::PlaceAtStart() {
    SplinePath& spline = *splineComputer;
    _totalTravel = startDistance;
    _splineLength = spline.CalculateLength();
    _percent = spline.Travel(0.0, _totalTravel);
    const Vec3 pos = spline.EvaluatePosition(_percent);
    Vec3 ahead = spline.EvaluatePosition(_percent + kLookAheadPercent);
    // At the very end of a path there is nothing ahead; the road's own direction serves.
    if (glm::length(ahead - pos) < 1e-5f) ahead = pos + spline.Evaluate(_percent).forward;

    _transform->SetPosition(pos);
    if (tracker2) tracker2->SetPosition(pos);
    if (tracker) tracker->SetPosition(pos);
    // Read after the tracker was moved onto the road, so y and z keep that placement and only x is
    // replaced below.
    const Vec3 trackerLocal = tracker ? tracker->LocalPosition() : Vec3(0);
    const float playerX = player ? player->LocalPosition().x : 0.0f;

    const Platform::Quat look = Platform::LookRotation(ahead - pos, Platform::Axis::Up);
    _transform->SetRotation(look);
    if (tracker2) tracker2->SetRotation(look);
    if (tracker) {
        tracker->SetRotation(look);
        tracker->SetLocalPosition(Vec3(playerX * trackerCoef, trackerLocal.y, trackerLocal.z));
    }
}

void PlayerController::AimCameras() {
    Game::GameManager* manager = Game::GameManager::Instance();
    Game::GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    Game::CameraController* cameras = gameplay ? gameplay->cameraController.Get() : nullptr;
    if (cameras && tracker) cameras->SetCameraTargets(tracker.Get());
}

void PlayerController::StartPlayer() {
    isActive = true;
    _currentSpeed = moveSpeed;
    _horizontalCurrentSpeed = horizontalSpeed;
}

void PlayerController::OnGameplayFinished(bool) {
    isActive = false;
}

void PlayerController::Update() {
    // Zero speed skips the steering as well, so a stopped shoe cannot be dragged sideways; during
    // an easing it stays steerable until the speed is exactly 0.
    if (!isActive || _currentSpeed == 0 || _isRoadFinished) return;
    SplinePath* spline = splineComputer.Get();
    if (!spline) {
        _isRoadFinished = true;
        return;
    }
    const float dt = Platform::Time::DeltaTime();

    // A negative multiplier shortens the travel: 4 * -1.5 * 0.02 s gives -0.12, which backs the
    // shoe along the current spline.
    const float step = _currentSpeed * speedMultiplier * dt;
    // Tested before the step is added, because SwitchSpline restarts _totalTravel for the new
    // spline. With length 100, travel 99.75 and step 1, the rest is 0.25, so travel becomes -0.25
    // + 1 = 0.75 on the next one.
    if (_splineLength <= _totalTravel + step) {
        if (!SwitchSpline()) {
            _isRoadFinished = true;
            return;
        }
        spline = splineComputer.Get();
    }
    _totalTravel += step;
    _percent = spline->Travel(0.0, _totalTravel);
    spline->Evaluate(_percent, _sample);
    _transform->SetPosition(_sample.position);
    UpdateRotation(*_transform, _sample);

    if (_getInput) {
        _delta = InputHandler::DeltaMouseInchesPosition().x * _horizontalCurrentSpeed;
        // Clamping the stored target discards drag past the edge: at 3, a further 2 leaves 3, and
        // a change of -1 then gives 2 at once.
        _offset = std::clamp(_offset + _delta, clampLimitMin, clampLimitMax);
    }

    // At rate 8 and 0.02 s, k is 0.16, so a gap of 3 closes by 0.48 this frame. The limit of 1
    // keeps a long frame from overshooting; rate 0 freezes the shoe sideways while the target
    // still follows the drag.
    const float k = std::clamp(dt * horizontalMoveLerpSpeed, 0.0f, 1.0f);
    _currentOffset += (_offset - _currentOffset) * k;
    if (SceneNode* shoe = player.Get()) {
        const Vec3 local = shoe->LocalPosition();
        shoe->SetLocalPosition(Vec3(_currentOffset, local.y, local.z));
        if (tracker2) tracker2->SetLocalPosition(Vec3(_currentOffset, local.y, local.z));
        if (tracker) tracker->SetLocalPosition(Vec3(_currentOffset * trackerCoef, local.y, local.z));
    }

    // Uses the unclamped drag, so the shoe still turns at the road's edge, where _offset no longer
    // changes. A delta of 0.1 adds 1.6 degrees at the default multiplier.
    _rotation =
        std::clamp(_rotation + _delta * lookDirectionMultiplier, lookRotationClamp.x, lookRotationClamp.y);
    if (player) player->SetLocalRotation(Platform::AngleAxis(_rotation, Platform::Axis::Up));
    // Decays after the yaw is applied, so this frame shows the full turn: 10 degrees at rate 4 and
    // 0.02 s carry over as 9.2.
    _rotation += (0.0f - _rotation) * std::clamp(localLookLerp * dt, 0.0f, 1.0f);
}

bool PlayerController::SwitchSpline() {
    // What is left of the old spline is taken off the new one's start, so the part of the
    // step beyond the old end carries over.
    const float rest = splineComputer ? splineComputer->CalculateLength(_percent, 1.0) : 0.0f;
    _totalTravel = -rest;
    _percent = 0;
    _splineIndex += 1;
    if (_splineIndex >= static_cast<int32_t>(splineList.size())) return false;
    splineComputer = splineList[static_cast<size_t>(_splineIndex)];
    // An empty entry ends the road just as running out of splines does.
    if (!splineComputer) return false;
    _splineLength = splineComputer->CalculateLength();
    return true;
}

void PlayerController::UpdateRotation(SceneNode& node, const Platform::SplineSample& sample) {
    node.SetRotation(sample.rotation);
}

void PlayerController::StopPlayer(float time) {
    if (time == 0) {
        // A stop at once holds: an easing started earlier (say, the speed coming back after
        // a knock) must not start the shoe again on the podium.
        for (auto& t : _speedTweens) t.Kill();
        _speedTweens.clear();
        _currentSpeed = 0;
        return;
    }
    TweenSpeed(0, time);
}

void PlayerController::ContinuePlayer(float time) {
    if (time == 0) {
        _currentSpeed = moveSpeed;
        return;
    }
    TweenSpeed(moveSpeed, time);
}

void PlayerController::TweenSpeed(float target, float time) {
    // Drops finished handles, so the list holds only running easings plus the new one.
    std::erase_if(_speedTweens, [](const Platform::Tween& t) { return !t.IsActive(); });
    _speedTweens.push_back(Platform::Tweens::To([this] { return _currentSpeed; },
                                                [this](float v) { _currentSpeed = v; }, target, time)
                               .SetLink(this));
}

void PlayerController::OnDestroy() {
    // Without a Start there are no subscriptions to remove.
    if (_subscribed) {
        Game::EventManager::GameplayStarted.Unsubscribe(this, &PlayerController::StartPlayer);
        Game::EventManager::GameplayFinished.Unsubscribe(this, &PlayerController::OnGameplayFinished);
    }
    // Covers tweens on these three nodes; the speed easings are linked to the controller itself in
    // TweenSpeed.
    for (SceneNode* node : {player.Get(), tracker2.Get(), tracker.Get()})
        if (node) Platform::Tweens::Kill(node);
}

}  // namespace RunnerTools::Scripts
