#pragma once
// Making tweens. Each call starts a tween at once (on the next update it takes its first
// step) and returns its handle for the fluent setters:
//   Tweens::Scale(node, 1.42f, 0.5f).SetEase(Ease::OutBack);
//   Tweens::To([this] { return _speed; }, [this](float v) { _speed = v; }, 0.0f, 1.4f);
// Durations are seconds of scaled game time unless SetUpdate(true). A tween of a node
// targets that node: Tweens::Kill(node) stops it and destroying the node drops it.
// Tweens of anything else (a UI rectangle, a material, a field) go through To or FromTo;
// give them SetLink(owner) so that they end with their owner.
#include "platform/core/Math.h"
#include "platform/tween/TweenSequence.h"

#include <functional>

namespace Platform {

class Object;
class SceneNode;

// How a rotation given as Euler angles turns: the shortest way to that orientation (Fast),
// or through the angles themselves, so that 505 degrees makes more than a full turn and
// ends 505 degrees on from the start (FastBeyond360).
enum class RotateMode : int32_t { Fast, FastBeyond360 };

namespace Tweens {

// From the getter's value when the tween starts to `end`.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
// Colours (r, g, b, a) and other four-part values.
Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration);
// Any value of up to four parts packed in a Vec4 (x first, the rest unused), read and
// written as packed. What the vector ones build on; here and in the float ones, a getter
// and setter that capture no more than a handle are stored without an allocation.
Tween ToPacked(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, Vec4 end,
               float duration);
// From a given value to another, written through the setter.
Tween FromTo(std::function<void(float)> setter, float from, float to, float duration);
Tween FromTo(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, float duration);
Tween FromTo(std::function<void(Vec3)> setter, Vec3 from, Vec3 to, float duration);
Tween FromTo(std::function<void(Vec4)> setter, Vec4 from, Vec4 to, float duration);

// Node placement. World positions and rotations follow the node's parent as it is on each step.
Tween Move(SceneNode* node, Vec3 end, float duration);
Tween LocalMove(SceneNode* node, Vec3 end, float duration);
Tween LocalMoveX(SceneNode* node, float x, float duration);
Tween LocalMoveY(SceneNode* node, float y, float duration);
Tween LocalMoveZ(SceneNode* node, float z, float duration);
Tween Scale(SceneNode* node, Vec3 end, float duration);
Tween Scale(SceneNode* node, float uniform, float duration);
// Towards a rotation, the shortest way.
Tween Rotate(SceneNode* node, Quat end, float duration);
Tween LocalRotate(SceneNode* node, Quat end, float duration);
// Towards Euler angles in degrees; with SetRelative the angles are added to the node's own.
Tween Rotate(SceneNode* node, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(SceneNode* node, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
// Hops to `end` in `jumps` parabolas of `height`, landing exactly on `end`.
Tween Jump(SceneNode* node, Vec3 end, float height, int jumps, float duration);
Tween LocalJump(SceneNode* node, Vec3 end, float height, int jumps, float duration);
// Shakes the scale around its value at the start and comes back to it: `vibrato` shakes
// a second, each up to `strength` away, `randomness` (0 to 180) varying how far.
Tween ShakeScale(SceneNode* node, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// An empty sequence to build on at once.
TweenSequence Sequence();

// Stops every tween that targets `target` or is linked to it (also inside sequences),
// with complete first jumping each to its end and running its OnComplete.
void Kill(const Object* target, bool complete = false);
// Stops every tween, sequence and delayed call.
void KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace Platform

SR_ENUM(Platform::RotateMode, Fast, FastBeyond360);
