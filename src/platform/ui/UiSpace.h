#pragma once
// Conversions between screen points, viewport points and the spaces of UI nodes.
//
// The canvases are overlays whose space is the screen, so the conversions need no camera;
// the camera arguments are there for callers written against canvases seen through a
// camera and are unused (pass null).
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace Platform {

class Camera;
class SceneNode;
class UiRect;

class UiSpace {
public:
    // Where a screen point falls on the node's plane, in the node's space; false when the
    // plane is seen edge-on.
    static bool ScreenToNodePoint(const SceneNode& node, Vec2 screenPoint, Vec2& local);
    // The same for a rectangle, its placement brought up to date first; the point is
    // relative to the rectangle's pivot. True when it could be computed (not "inside").
    static bool ScreenPointToLocalPointInRectangle(const UiRect& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const UiRect& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const UiRect& rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
    // A world point of canvas space on screen.
    static Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& worldPoint);
    static Vec2 ViewportToScreenPoint(Vec2 viewport);
    static Vec2 ScreenToViewportPoint(Vec2 screen);
    // The screen-aligned box around a rectangle moved by a transform.
    static Rect TransformBounds(const Mat4& transform, const Rect& rect);
};

}  // namespace Platform
