#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace Platform::Tweens {
namespace {
using Kind = TweenManager::Kind;

Tween Value(std::function<Vec4()> get, std::function<void(const Vec4&)> set, bool hasFrom, const Vec4& from,
            const Vec4& to, float duration) {
    TweenManager::Entry& e = TweenManager::Get().Create(Kind::Value, duration, nullptr);
    e.get = std::move(get);
    e.set = std::move(set);
    e.hasFrom = hasFrom;
    e.from = from;
    e.to = to;
    return Tween(TweenManager::HandleOf(e));
}

bool Usable(bool ok, const char* what, const char* missing) {
    if (!ok) Log::Error(std::string("Tweens::") + what + ": no " + missing + "; nothing tweened");
    return ok;
}

Tween NodeTween(Kind kind, SceneNode* node, const Vec4& to, float duration, const char* what) {
    if (!Usable(node != nullptr, what, "node")) return {};
    TweenManager::Entry& e = TweenManager::Get().Create(kind, duration, node);
    e.to = to;
    return Tween(TweenManager::HandleOf(e));
}

Tween MoveAxis(SceneNode* node, int axis, float value, float duration, const char* what) {
    Vec4 to(0);
    to[axis] = value;
    Tween t = NodeTween(Kind::LocalPosition, node, to, duration, what);
    if (auto* e = TweenManager::Get().Resolve(t.Handle())) e->axes = static_cast<uint8_t>(1 << axis);
    return t;
}

Tween Turn(Kind kind, SceneNode* node, TweenManager::Turn turn, const Vec4& angles, const Quat& q,
           float duration, const char* what) {
    Tween t = NodeTween(kind, node, angles, duration, what);
    if (auto* e = TweenManager::Get().Resolve(t.Handle())) {
        e->turn = turn;
        e->qTo = q;
    }
    return t;
}

Tween Hop(Kind kind, SceneNode* node, Vec3 end, float height, int jumps, float duration, const char* what) {
    Tween t = NodeTween(kind, node, Vec4(end, 0), duration, what);
    if (auto* e = TweenManager::Get().Resolve(t.Handle())) {
        e->param = height;
        e->count = std::max(jumps, 1);
    }
    return t;
}
}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    if (!Usable(getter && setter, "To", "getter or setter")) return {};
    return Value([g = std::move(getter)] { return Vec4(g(), 0, 0, 0); },
                 [s = std::move(setter)](const Vec4& v) { s(v.x); }, false, Vec4(0), Vec4(end, 0, 0, 0),
                 duration);
}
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

Tween FromTo(std::function<void(float)> setter, float from, float to, float duration) {
    if (!Usable(setter != nullptr, "FromTo", "setter")) return {};
    return Value(
        {}, [s = std::move(setter)](const Vec4& v) { s(v.x); }, true, Vec4(from, 0, 0, 0), Vec4(to, 0, 0, 0),
        duration);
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
    return NodeTween(Kind::Position, node, Vec4(end, 0), duration, "Move");
}
Tween LocalMove(SceneNode* node, Vec3 end, float duration) {
    return NodeTween(Kind::LocalPosition, node, Vec4(end, 0), duration, "LocalMove");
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
    return NodeTween(Kind::Scale, node, Vec4(end, 0), duration, "Scale");
}
Tween Scale(SceneNode* node, float uniform, float duration) {
    return Scale(node, Vec3(uniform), duration);
}

Tween Rotate(SceneNode* node, Quat end, float duration) {
    return Turn(Kind::Rotation, node, TweenManager::Turn::Quaternion, Vec4(0), end, duration, "Rotate");
}
Tween LocalRotate(SceneNode* node, Quat end, float duration) {
    return Turn(Kind::LocalRotation, node, TweenManager::Turn::Quaternion, Vec4(0), end, duration,
                "LocalRotate");
}
Tween Rotate(SceneNode* node, Vec3 eulerDegrees, float duration, RotateMode mode) {
    const auto turn =
        mode == RotateMode::FastBeyond360 ? TweenManager::Turn::Euler : TweenManager::Turn::Shortest;
    return Turn(Kind::Rotation, node, turn, Vec4(eulerDegrees, 0), Quat(1, 0, 0, 0), duration, "Rotate");
}
Tween LocalRotate(SceneNode* node, Vec3 eulerDegrees, float duration, RotateMode mode) {
    const auto turn =
        mode == RotateMode::FastBeyond360 ? TweenManager::Turn::Euler : TweenManager::Turn::Shortest;
    return Turn(Kind::LocalRotation, node, turn, Vec4(eulerDegrees, 0), Quat(1, 0, 0, 0), duration,
                "LocalRotate");
}

Tween Jump(SceneNode* node, Vec3 end, float height, int jumps, float duration) {
    return Hop(Kind::Jump, node, end, height, jumps, duration, "Jump");
}
Tween LocalJump(SceneNode* node, Vec3 end, float height, int jumps, float duration) {
    return Hop(Kind::LocalJump, node, end, height, jumps, duration, "LocalJump");
}

Tween ShakeScale(SceneNode* node, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    Tween t = NodeTween(Kind::ShakeScale, node, Vec4(Vec3(strength), 0), duration, "ShakeScale");
    if (auto* e = TweenManager::Get().Resolve(t.Handle())) {
        e->count = std::max(vibrato, 1);
        e->param = randomness;
        e->fadeOut = fadeOut;
        e->ease = Ease::Linear;
    }
    return t;
}

TweenSequence Sequence() {
    TweenManager::Entry& e = TweenManager::Get().Create(Kind::Sequence, 0, nullptr);
    e.ease = Ease::Linear;
    return TweenSequence(TweenManager::HandleOf(e));
}

void Kill(const Object* target, bool complete) {
    if (TweenManager* m = TweenManager::Find()) m->Kill(target, complete);
}

void KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Find()) m->KillAll(complete);
}

}  // namespace Platform::Tweens
