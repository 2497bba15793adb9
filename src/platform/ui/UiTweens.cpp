#include "platform/ui/UiTweens.h"

#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

#include <type_traits>

namespace Platform::UiTweens {
namespace {

// Values of every size travel packed in a Vec4.
Vec4 Pack(float v) {
    return Vec4(v, 0, 0, 0);
}
Vec4 Pack(Vec2 v) {
    return Vec4(v, 0, 0);
}
Vec4 Pack(Vec4 v) {
    return v;
}
template <class V>
V Unpack(const Vec4& v) {
    if constexpr (std::is_same_v<V, float>)
        return v.x;
    else if constexpr (std::is_same_v<V, Vec2>)
        return Vec2(v);
    else
        return v;
}

// Reads and writes through a handle, so a component destroyed before its node is never
// touched again; the link to the node stops the tween when the node goes. The getter and
// setter capture the handle alone (Get and Set hold nothing), so making the tween
// allocates nothing.
template <class C, class V, class Get, class Set>
Tween Make(C* target, V end, float duration, Get, Set) {
    static_assert(std::is_empty_v<Get> && std::is_empty_v<Set>, "the accessors must capture nothing");
    if (!target) return Tween();
    Ref<C> ref(target);
    Tween t = Tweens::ToPacked(
        [ref]() -> Vec4 {
            C* c = ref.Get();
            return c ? Pack(Get{}(*c)) : Vec4(0);
        },
        [ref](const Vec4& v) {
            if (C* c = ref.Get()) Set{}(*c, Unpack<V>(v));
        },
        Pack(end), duration);
    return t.SetLink(&target->Node());
}

}  // namespace

Tween AnchorPos(UiRect* rect, Vec2 end, float duration) {
    return Make(
        rect, end, duration, [](UiRect& r) { return r.AnchoredPosition(); },
        [](UiRect& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

Tween AnchorPosX(UiRect* rect, float x, float duration) {
    return Make(
        rect, x, duration, [](UiRect& r) { return r.AnchoredPosition().x; },
        [](UiRect& r, float v) { r.SetAnchoredPosition(Vec2(v, r.AnchoredPosition().y)); });
}

Tween AnchorPosY(UiRect* rect, float y, float duration) {
    return Make(
        rect, y, duration, [](UiRect& r) { return r.AnchoredPosition().y; },
        [](UiRect& r, float v) { r.SetAnchoredPosition(Vec2(r.AnchoredPosition().x, v)); });
}

Tween SizeDelta(UiRect* rect, Vec2 end, float duration) {
    return Make(
        rect, end, duration, [](UiRect& r) { return r.SizeDelta(); },
        [](UiRect& r, Vec2 v) { r.SetSizeDelta(v); });
}

Tween Fade(Graphic* graphic, float alpha, float duration) {
    return Make(
        graphic, alpha, duration, [](Graphic& g) { return g.Alpha(); },
        [](Graphic& g, float v) { g.SetAlpha(v); });
}

Tween Fade(FadeGroup* group, float alpha, float duration) {
    return Make(
        group, alpha, duration, [](FadeGroup& g) { return g.alpha; },
        [](FadeGroup& g, float v) { g.alpha = v; });
}

Tween Color(Graphic* graphic, ColorRGBA end, float duration) {
    return Make(
        graphic, Vec4(end), duration, [](Graphic& g) { return Vec4(g.color); },
        [](Graphic& g, Vec4 v) { g.color = v; });
}

}  // namespace Platform::UiTweens
