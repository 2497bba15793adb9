/*
 * Turns each request into an entry of the manager: the arguments are checked, a fresh entry is
 * created, the record of its kind is put into it and a handle to it is returned. Nothing moves
 * here; the manager reads the record when it steps the entry. Values with two to four parts share
 * one Vec4 record, single floats keep their own callbacks in it, and node tweens each have a
 * record type. A missing node or callback is logged and gives an inert handle.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenEntry.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace Platform::Tweens {
namespace {
using TweenKinds::Space;

// The entry gets no target, so killing by object finds this tween only through a link. `from`
// counts only with hasFrom; without it the start comes from `get`, which must then be set.
Tween Value(std::function<Vec4()> get, std::function<void(const Vec4&)> set, bool hasFrom, const Vec4& from,
            const Vec4& to, float duration) {
    TweenEntry& e = TweenManager::Get().Create(duration, nullptr);
    TweenKinds::Value& k = e.kind.emplace<TweenKinds::Value>();
    k.get = std::move(get);
    k.set = std::move(set);
    k.hasFrom = hasFrom;
    k.from = from;
    k.to = to;
    return Tween(TweenManager::HandleOf(e));
}

// Keeps the float callbacks as they were given instead of wrapping them in Vec4 lambdas, since a
// wrapper would hold a whole std::function and could need an allocation of its own. The numbers
// travel in x.
Tween FloatValue(std::function<float()> get, std::function<void(float)> set, bool hasFrom, float from,
                 float to, float duration) {
    TweenEntry& e = TweenManager::Get().Create(duration, nullptr);
    TweenKinds::Value& k = e.kind.emplace<TweenKinds::Value>();
    k.getFloat = std::move(get);
    k.setFloat = std::move(set);
    k.hasFrom = hasFrom;
    k.from = Vec4(from, 0, 0, 0);
    k.to = Vec4(to, 0, 0, 0);
    return Tween(TweenManager::HandleOf(e));
}

// Hands `ok` back so that callers can test and log in one line, as in "Tweens::Move: no node;
// nothing tweened".
bool Usable(bool ok, const char* what, const char* missing) {
    if (!ok) Log::Error(std::string("Tweens::") + what + ": no " + missing + "; nothing tweened");
    return ok;
}

// A tween of `node` whose record is `record`; an inert handle without a node.
template <class Record>
Tween NodeTween(SceneNode* node, Record record, float duration, const char* what) {
    // Checked before Create, so a refused call leaves no entry behind.
    if (!Usable(node != nullptr, what, "node")) return {};
    TweenEntry& e = TweenManager::Get().Create(duration, node);
    e.kind.emplace<Record>(std::move(record));
    return Tween(TweenManager::HandleOf(e));
}

// The mask has one bit for each axis that moves: axis 2 gives 1 << 2 = 4, while the whole-vector
// moves pass 7 (1 + 2 + 4). The zeros in the other parts of `to` are therefore not targets.
Tween MoveAxis(SceneNode* node, int axis, float value, float duration, const char* what) {
    Vec4 to(0);
    to[axis] = value;
    return NodeTween(node, TweenKinds::Move{Space::Local, static_cast<uint8_t>(1 << axis), Vec4(0), to},
                     duration, what);
}

// Takes the target in both forms, and `turn` says which one counts. Callers fill the other with a
// neutral value, zero angles or the identity quaternion.
Tween Turn(Space space, SceneNode* node, TweenKinds::Turn turn, const Vec4& angles, const Quat& q,
           float duration, const char* what) {
    TweenKinds::Rotate record;
    record.space = space;
    record.turn = turn;
    record.to = angles;
    record.qTo = q;
    return NodeTween(node, record, duration, what);
}

// At least one jump is made: a count of 0 or -3 becomes 1.
Tween Hop(Space space, SceneNode* node, Vec3 end, float height, int jumps, float duration, const char* what) {
    return NodeTween(node, TweenKinds::Jump{space, height, std::max(jumps, 1), Vec4(0), Vec4(end, 0)},
                     duration, what);
}
}  // namespace

// The 0 before `end` is only a filler: hasFrom is false, so the start is read from the getter
// later.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    if (!Usable(getter && setter, "To", "getter or setter")) return {};
    return FloatValue(std::move(getter), std::move(setter), false, 0, end, duration);
}
// The value is padded with zeros on the way in and cut back on the way out: an end of (3, 4) is
// kept as (3, 4, 0, 0) and the setter gets two parts again. The check comes first because the
// callbacks are moved into the lambdas.
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    if (!Usable(getter && setter, "To", "getter or setter")) return {};
    return Value([g = std::move(getter)] { return Vec4(g(), 0, 0); },
                 [s = std::move(setter)](const Vec4& v) { s(Vec2(v)); }, false, Vec4(0), Vec4(end, 0, 0),
                 duration);
}
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    if (!Usable(getter && setter, "To", "getter or setter")) return {};
    return Value([g = std::move(getter)] { return Vec4(g(), 0); },
                 [s = std::move(setter)](const Vec4& v) { s(Vec3(v)); }, false, Vec4(0), Vec4(end, 0),
                 duration);
}
Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration) {
    if (!Usable(getter && setter, "To", "getter or setter")) return {};
    return Value(
        std::move(getter), [s = std::move(setter)](const Vec4& v) { s(v); }, false, Vec4(0), end, duration);
}

// Both callbacks already have the stored signature, so they are moved through without a lambda
// around them.
Tween ToPacked(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, Vec4 end,
               float duration) {
    if (!Usable(getter && setter, "ToPacked", "getter or setter")) return {};
    return Value(std::move(getter), std::move(setter), false, Vec4(0), end, duration);
}

// Needs no getter, since hasFrom makes the given `from` the start.
Tween FromTo(std::function<void(float)> setter, float from, float to, float duration) {
    if (!Usable(setter != nullptr, "FromTo", "setter")) return {};
    return FloatValue({}, std::move(setter), true, from, to, duration);
}
Tween FromTo(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, float duration) {
    if (!Usable(setter != nullptr, "FromTo", "setter")) return {};
    return Value(
        {}, [s = std::move(setter)](const Vec4& v) { s(Vec2(v)); }, true, Vec4(from, 0, 0), Vec4(to, 0, 0),
        duration);
}
Tween FromTo(std::function<void(Vec3)> setter, Vec3 from, Vec3 to, float duration) {
    if (!Usable(setter != nullptr, "FromTo", "setter")) return {};
    return Value(
        {}, [s = std::move(setter)](const Vec4& v) { s(Vec3(v)); }, true, Vec4(from, 0), Vec4(to, 0),
        duration);
}
Tween FromTo(std::function<void(Vec4)> setter, Vec4 from, Vec4 to, float duration) {
    if (!Usable(setter != nullptr, "FromTo", "setter")) return {};
    return Value(
        {}, [s = std::move(setter)](const Vec4& v) { s(v); }, true, from, to, duration);
}

Tween Move(SceneNode* node, Vec3 end, float duration) {
    return NodeTween(node, TweenKinds::Move{Space::World, 7, Vec4(0), Vec4(end, 0)}, duration, "Move");
}
Tween LocalMove(SceneNode* node, Vec3 end, float duration) {
    return NodeTween(node, TweenKinds::Move{Space::Local, 7, Vec4(0), Vec4(end, 0)}, duration, "LocalMove");
}
Tween LocalMoveX(SceneNode* node, float x, float duration) {
    return MoveAxis(node, 0, x, duration, "LocalMoveX");
}
Tween LocalMoveY(SceneNode* node, float y, float duration) {
    return MoveAxis(node, 1, y, duration, "LocalMoveY");
}
Tween LocalMoveZ(SceneNode* node, float z, float duration) {
    return MoveAxis(node, 2, z, duration, "LocalMoveZ");
}

Tween Scale(SceneNode* node, Vec3 end, float duration) {
    return NodeTween(node, TweenKinds::Scale{Vec4(0), Vec4(end, 0)}, duration, "Scale");
}
Tween Scale(SceneNode* node, float uniform, float duration) {
    return Scale(node, Vec3(uniform), duration);
}

Tween Rotate(SceneNode* node, Quat end, float duration) {
    return Turn(Space::World, node, TweenKinds::Turn::Quaternion, Vec4(0), end, duration, "Rotate");
}
Tween LocalRotate(SceneNode* node, Quat end, float duration) {
    return Turn(Space::Local, node, TweenKinds::Turn::Quaternion, Vec4(0), end, duration, "LocalRotate");
}
// Fast keeps only the orientation the angles describe: 505 degrees about one axis is the same as
// 505 - 360 = 145, reached the short way. FastBeyond360 interpolates the angles themselves and so
// keeps the full turn. The quaternion passed along is a filler in both cases.
Tween Rotate(SceneNode* node, Vec3 eulerDegrees, float duration, RotateMode mode) {
    const auto turn =
        mode == RotateMode::FastBeyond360 ? TweenKinds::Turn::Euler : TweenKinds::Turn::Shortest;
    return Turn(Space::World, node, turn, Vec4(eulerDegrees, 0), Quat(1, 0, 0, 0), duration, "Rotate");
}
Tween LocalRotate(SceneNode* node, Vec3 eulerDegrees, float duration, RotateMode mode) {
    const auto turn =
        mode == RotateMode::FastBeyond360 ? TweenKinds::Turn::Euler : TweenKinds::Turn::Shortest;
    return Turn(Space::Local, node, turn, Vec4(eulerDegrees, 0), Quat(1, 0, 0, 0), duration, "LocalRotate");
}

Tween Jump(SceneNode* node, Vec3 end, float height, int jumps, float duration) {
    return Hop(Space::World, node, end, height, jumps, duration, "Jump");
}
Tween LocalJump(SceneNode* node, Vec3 end, float height, int jumps, float duration) {
    return Hop(Space::Local, node, end, height, jumps, duration, "LocalJump");
}

Tween ShakeScale(SceneNode* node, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    TweenKinds::ShakeScale record;
    record.strength = Vec3(strength);
    // Keeps the rate at one shake a second or more, even for zero or negative input.
    record.vibrato = std::max(vibrato, 1);
    record.randomness = randomness;
    record.fadeOut = fadeOut;
    Tween t = NodeTween(node, record, duration, "ShakeScale");
    // The seed comes from the entry's serial, which exists only once the tween is made, so the
    // record is completed afterwards. Without a node the handle is inert, Resolve gives null and
    // this is skipped.
    if (auto* e = TweenManager::Get().Resolve(t.Handle())) {
        // Each shake is its own: the serial is unique for the life of the process.
        e->As<TweenKinds::ShakeScale>()->seed = static_cast<uint32_t>(e->serial);
        // Linear progress spaces the shakes evenly over the duration; a curve would bunch them
        // together.
        e->ease = Ease::Linear;
    }
    return t;
}

// Starts with no length and no target; what is added later fills the timeline. Linear progress
// lets that timeline run at an even pace, so each tween inside is shaped by its own ease alone.
TweenSequence Sequence() {
    TweenEntry& e = TweenManager::Get().Create(0, nullptr);
    e.kind.emplace<TweenKinds::Sequence>();
    e.ease = Ease::Linear;
    return TweenSequence(TweenManager::HandleOf(e));
}

// Uses Find, not Get: without a manager there is nothing to stop, and none should be made just for
// this.
void Kill(const Object* target, bool complete) {
    if (TweenManager* m = TweenManager::Find()) m->Kill(target, complete);
}

void KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Find()) m->KillAll(complete);
}

}  // namespace Platform::Tweens
