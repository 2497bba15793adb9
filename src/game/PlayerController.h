#pragma once
// Drives the shoe along the level's chain of spline paths at a set speed, while the player
// moves it sideways with the finger. Forward travel is measured in world units along the
// current spline and carried onto the next one when the end is passed. The sideways
// position is a target offset, clamped to the road, that the visible shoe follows with
// exponential smoothing; the shoe also turns a little into the drag and straightens again.
//
// One controller is made for every built level and destroyed with it.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/math/SplinePath.h"
#include "platform/math/SplineSample.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace Platform {
class SceneNode;
}

namespace RunnerTools::Scripts {

class PlayerController : public Platform::Component {
public:
    bool isActive = false;                               // the run is under way; false by default
    Platform::Ref<Platform::SplinePath> splineComputer;  // the spline driven now
    // The level's splines in driving order; handed over before the first frame.
    std::vector<Platform::Ref<Platform::SplinePath>> splineList;
    // The visible shoe: its local x is the smoothed offset, its local yaw the look angle.
    Platform::Ref<Platform::SceneNode> player;
    Platform::Ref<Platform::SceneNode> tracker;   // the cameras' target; follows offset x trackerCoef
    Platform::Ref<Platform::SceneNode> tracker2;  // follows the offset exactly
    float startDistance = 3;    // where on the first spline the shoe starts, world units; 3 by default
    float clampLimitMin = -3;   // smallest sideways offset; -3 by default
    float clampLimitMax = 3;    // largest sideways offset; 3 by default
    float trackerCoef = 0.5f;   // share of the offset the camera target follows; 0.5 by default
    float moveSpeed = 4;        // forward speed, world units per second; 4 by default
    float horizontalSpeed = 3;  // offset change per inch dragged; 3 by default
    float horizontalMoveLerpSpeed = 8;  // sideways smoothing rate per second; 8 by default
    // Smoothing rate for the heading; the heading follows the spline exactly, so it is kept
    // for the authored data only; 5 by default.
    float rotationLerpSpeed = 5;
    // Smallest and largest look angle in degrees; (-30, 30) by default.
    Platform::Vec2 lookRotationClamp{-30, 30};
    float lookDirectionMultiplier = 16;  // degrees of look angle per unit of offset change; 16 by default
    float localLookLerp = 4;             // rate per second at which the look angle returns to 0; 4 by default
    float speedMultiplier = 1;           // factor on the forward speed (negative pushes back); 1 by default
    float _currentSpeed = 0;             // the speed in use; 0 stops all movement

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Brings the speed to 0: at once with time 0, else eased over `time` seconds.
    void StopPlayer(float time = 0);
    // Brings the speed to moveSpeed the same way.
    void ContinuePlayer(float time = 0);
    // Gives `node` the sample's rotation.
    void UpdateRotation(Platform::SceneNode& node, const Platform::SplineSample& sample);
    void SetSpline(Platform::SplinePath* spline) { splineComputer = spline; }
    void SetSplineList(std::vector<Platform::Ref<Platform::SplinePath>> list) {
        splineList = std::move(list);
    }

    // The run starts: move at moveSpeed with live steering.
    void StartPlayer();

    // Where the shoe is, for the run's other parts and tests.
    double Percent() const { return _percent; }
    float TotalTravel() const { return _totalTravel; }
    int32_t SplineIndex() const { return _splineIndex; }
    float SplineLength() const { return _splineLength; }
    bool IsRoadFinished() const { return _isRoadFinished; }
    float TargetOffset() const { return _offset; }
    float CurrentOffset() const { return _currentOffset; }
    float LookRotation() const { return _rotation; }

private:
    // The run finished (either way): stop driving.
    void OnGameplayFinished(bool isSuccessful);
    void PlaceAtStart();
    void AimCameras();
    // False when there is no next spline.
    bool SwitchSpline();
    void TweenSpeed(float target, float time);

    bool _getInput = false;
    bool _isRoadFinished = false;
    double _percent = 0;
    float _rotation = 0;
    float _horizontalCurrentSpeed = 0;
    float _totalTravel = 0;
    float _delta = 0;
    float _offset = 0;
    float _currentOffset = 0;
    int32_t _splineIndex = 0;
    Platform::SceneNode* _transform = nullptr;
    float _splineLength = 0;
    bool _subscribed = false;
    Platform::SplineSample _sample;  // reused every frame

    // Speed changes under way; several may run at once, each writing the speed as it goes.
    std::vector<Platform::Tween> _speedTweens;
};
SR_DECLARE_COMPONENT(PlayerController);

}  // namespace RunnerTools::Scripts
