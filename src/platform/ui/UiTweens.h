#pragma once
// Tweens of UI values, made with the tween library: a rectangle's anchored position and
// size, a graphic's alpha and colour, a fade group's alpha. Each is linked to the node of
// what it animates, so Tweens::Kill(node) stops it and it ends when the node (or the
// component) goes.
//   UiTweens::AnchorPos(rect, {-25, -50}, 0.5f).SetEase(Ease::OutBack);
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace Platform {

class UiRect;
class Graphic;
class FadeGroup;

namespace UiTweens {

Tween AnchorPos(UiRect* rect, Vec2 end, float duration);
Tween AnchorPosX(UiRect* rect, float x, float duration);
Tween AnchorPosY(UiRect* rect, float y, float duration);
Tween SizeDelta(UiRect* rect, Vec2 end, float duration);
// The alpha of a graphic's colour (red, green and blue kept).
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween Fade(FadeGroup* group, float alpha, float duration);
Tween Color(Graphic* graphic, ColorRGBA end, float duration);

}  // namespace UiTweens
}  // namespace Platform
