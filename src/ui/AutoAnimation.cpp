/*
 * Animates a node's position, rotation and scale from curves over a time that normally runs from 0
 * to 1. The start mode decides which of OnEnable, Start or the gameplay event captures the start
 * pose and switches the animation on; from then on Update calls Step, which wraps or turns the
 * time, applies the pose and advances the time. Rotations that depend only on the time and the
 * start rotation are deferred through the node, and are settled before this object goes away.
 */
#include "ui/AutoAnimation.h"

#include "game/EventManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/tween/DelayedCall.h"

#include <cmath>

namespace UI {

using Platform::Quat;
using Platform::Vec3;

void AutoAnimation::Reflect(Platform::FieldVisitor& v) {
    v("startTime", startTime);
    v("randomStart", randomStart);
    v("startRange", startRange);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
    v("applyRootMotion", applyRootMotion);
    v("animationMode", animationMode);
    v("speed", speed);
    v("startDelay", startDelay);
    v("startFirstFrame", startFirstFrame);
    v("isEnabled", isEnabled);
    v("speedMultiplier", speedMultiplier);
}

// --- lifecycle -----------------------------------------------------------------------------

AutoAnimation::~AutoAnimation() {
    ResolveTurn();
}

void AutoAnimation::Awake() {
    _transform = &Node();
    InitAnimData();
    // Other start modes stay off until their own trigger; Default keeps its authored flag until
    // Start switches it on.
    if (startTime != StartTime::Default) isEnabled = false;
}

void AutoAnimation::OnEnable() {
    switch (startTime) {
        case StartTime::OnEnable:
            CaptureStart();
            _time = 0;
            ApplyPose(0);
            SetEnabled();
            break;
        case StartTime::OnEnableDelayed:
            CaptureStart();
            if (startFirstFrame) ApplyPose(0);
            // The wait counts real time, and the link drops the call if this component is
            // destroyed first.
            Platform::DelayedCall(
                startDelay,
                [this] {
                    _time = 0;
                    SetEnabled();
                },
                true)
                .SetLink(this);
            break;
        default:
            break;
    }
}

void AutoAnimation::Start() {
    if (startTime == StartTime::OnGameStarted) {
        Game::EventManager::GameplayStarted.Subscribe(this, &AutoAnimation::StartAnim);
        if (startDelay == 0) {
            isEnabled = false;
        } else {
            Platform::DelayedCall(
                startDelay,
                [this] {
                    _time = 0;
                    SetEnabled();
                },
                true)
                .SetLink(this);
        }
    }
    // A multiplier of 0 would hold the time still, so it is taken as 1.
    if (speedMultiplier == 0) speedMultiplier = 1;
    // Read in the same space that RotateCurve writes, since the curve's turn is combined with it.
    _startRotation = rotation.local ? _transform->LocalRotation() : _transform->Rotation();
    if (startTime == StartTime::Default) {
        CaptureStart();
        ApplyPose(0);
        SetEnabled();
    }
}

void AutoAnimation::OnDisable() {
    // A pending turn is worked out from this object's fields, so it is settled while they still
    // hold.
    ResolveTurn();
}

void AutoAnimation::OnDestroy() {
    ResolveTurn();
    if (startTime == StartTime::OnGameStarted)
        Game::EventManager::GameplayStarted.Unsubscribe(this, &AutoAnimation::StartAnim);
}

void AutoAnimation::Update() {
    if (!isEnabled) return;
    // Its node is written below; asked for now, it arrives while the time is worked out.
    __builtin_prefetch(_transform);
    Step();
}

// --- operations ----------------------------------------------------------------------------

void AutoAnimation::Play() {
    // Restarts at once from the start pose captured earlier, without a random wait.
    _time = 0;
    isEnabled = true;
    Step();
}

void AutoAnimation::StartAnim() {
    // The start must be captured before the first pose is applied, or the pose would become part
    // of its own start.
    CaptureStart();
    ApplyPose(0);
    SetEnabled();
}

void AutoAnimation::SetEnabled() {
    if (!randomStart) {
        isEnabled = true;
        return;
    }
    // Held still until the wait is over, also when it was running already: a decoration
    // that starts straight away would not be delayed at all.
    isEnabled = false;
    // A startRange of (0.5, 2) waits between half a second and two seconds of real time.
    EnableAfter(Platform::Random::Range(startRange.x, startRange.y));
}

void AutoAnimation::EnableAfter(float seconds) {
    Platform::DelayedCall(
        seconds, [this] { isEnabled = true; }, true)
        .SetLink(this);
}

void AutoAnimation::SetStartPoints() {
    ResolveTurn();
    _startPoint = _transform->Position();
    _startLocalPoint = _transform->LocalPosition();
    _startScale = _transform->LocalScale();
    _startRotation = _transform->Rotation();
}

// Clamping matters as much as the flip: at 1.05 with a step of 0.02, the next time would be 1.03,
// still past the end, and the speed would flip again. The direction lives in the sign of speed
// itself.
void AutoAnimation::PinPongTimeSet() {
    if (_time > 1) {
        _time = 1;
        speed = -speed;
    } else if (_time < 0) {
        _time = 0;
        speed = -speed;
    }
}

// Init comes first because IsActive reads the axis flags it derives. The results are cached, so a
// change to the driven axes needs this call again.
void AutoAnimation::InitAnimData() {
    position.Init();
    rotation.Init();
    scale.Init();
    moves_ = position.IsActive();
    turns_ = rotation.IsActive();
    scales_ = scale.IsActive();
}

// With root motion the curve is an offset from the start: a start x of 5 and a value of 2 give 7,
// and an undriven axis adds 0. Without it the value replaces the coordinate, giving 2, and
// undriven axes keep what the node has now.
void AutoAnimation::MoveCurve(float time) {
    if (!position.IsActive()) return;
    const Vec3 value = position.Value(time);
    if (applyRootMotion) {
        if (position.local)
            _transform->SetLocalPosition(value + _startLocalPoint);
        else
            _transform->SetPosition(value + _startPoint);
        return;
    }
    Vec3 p = position.local ? _transform->LocalPosition() : _transform->Position();
    for (int axis = 0; axis < 3; ++axis)
        if (position.Drives(axis)) p[axis] = value[axis];
    if (position.local)
        _transform->SetLocalPosition(p);
    else
        _transform->SetPosition(p);
}

void AutoAnimation::RotateCurve(float time) {
    if (!rotation.IsActive()) return;
    const Vec3 value = rotation.Value(time);
    if (applyRootMotion) {
        // PendingLocalRotation repeats this product for deferred turns; the two must stay the
        // same.
        const Quat q = Platform::Euler(value) * _startRotation;
        if (rotation.local)
            _transform->SetLocalRotation(q);
        else
            _transform->SetRotation(q);
        return;
    }
    Vec3 e = rotation.local ? _transform->LocalEulerAngles() : _transform->EulerAngles();
    for (int axis = 0; axis < 3; ++axis)
        if (rotation.Drives(axis)) e[axis] = value[axis];
    if (rotation.local)
        _transform->SetLocalEulerAngles(e);
    else
        _transform->SetEulerAngles(e);
}

void AutoAnimation::ScaleCurve(float time) {
    if (!scale.IsActive()) return;
    const Vec3 value = scale.Value(time);
    if (applyRootMotion) {
        // Scale multiplies the start instead of adding to it: 1.5 on a start of 2 gives 3. The
        // channel's local flag plays no part here.
        _transform->SetLocalScale(value * _startScale);
        return;
    }
    Vec3 s = _transform->LocalScale();
    for (int axis = 0; axis < 3; ++axis)
        if (scale.Drives(axis)) s[axis] = value[axis];
    _transform->SetLocalScale(s);
}

// --- helpers -------------------------------------------------------------------------------

void AutoAnimation::CaptureStart() {
    _startPoint = _transform->Position();
    _startLocalPoint = _transform->LocalPosition();
    _startScale = _transform->LocalScale();
}

// The rotation then depends on nothing but the time and the start rotation, so it can be
// worked out later with the same result.
bool AutoAnimation::TurnsFromStart() const {
    // AdditiveLoop is left out because it replaces the start rotation on each wrap, and without
    // root motion the undriven angles are read back from the node.
    return turns_ && rotation.local && applyRootMotion && animationMode != AnimationMode::AdditiveLoop;
}

void AutoAnimation::DeferTurn(float time) {
    turnTime_ = time;
    _transform->SetPendingTurn(*this);
}

void AutoAnimation::ResolveTurn() {
    // The node is set in Awake, so the destructor can get here without one.
    if (_transform && _transform->HasPendingTurn(*this)) _transform->ResolvePendingTurn();
}

Platform::Quat AutoAnimation::PendingLocalRotation() const {
    return Platform::Euler(rotation.Value(turnTime_)) * _startRotation;
}

void AutoAnimation::ApplyPose(float time) {
    if (moves_) MoveCurve(time);
    if (turns_) RotateCurve(time);
    if (scales_) ScaleCurve(time);
}

void AutoAnimation::Step() {
    switch (animationMode) {
        case AnimationMode::Loop:
            // Keeps the overshoot, so 1.25 goes on at 0.25 and the loop does not drift.
            if (_time > 1) _time = std::fmod(_time, 1.0f);
            break;
        case AnimationMode::AdditiveLoop:
            if (_time > 1) {
                // The pose reached becomes the new start, so with root motion a curve from 0 to 3
                // goes on from about 3 in its second cycle.
                SetStartPoints();
                _time = std::fmod(_time, 1.0f);
            }
            break;
        case AnimationMode::PingPong:
            PinPongTimeSet();
            break;
        case AnimationMode::Default:
            if (_time > 1) {
                ApplyPose(1);
                isEnabled = false;
            }
            break;
    }
    if (TurnsFromStart()) {
        if (moves_) MoveCurve(_time);
        DeferTurn(_time);
        if (scales_) ScaleCurve(_time);
    } else {
        ApplyPose(_time);
    }
    // Advanced after the pose, so a time just reset to 0 is shown first. A speed of 0.5 with a
    // multiplier of 1 takes two seconds of game time per cycle.
    _time += Platform::Time::DeltaTime() * speed * speedMultiplier;
}

}  // namespace UI
