/*
 * Maps points between the screen and a node's plane by carrying a ray into the node's space. The
 * rectangle queries share one path: the rect's chain is placed, the point is brought into
 * pivot-relative space, then handed back, turned into a world point or tested against the rect.
 * When the ray misses the plane they return false and leave the output point unwritten.
 */
#include "platform/ui/UiSpace.h"

#include "platform/core/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace Platform {

bool UiSpace::ScreenToNodePoint(const SceneNode& node, Vec2 screenPoint, Vec2& local) {
    UiSystem::LayOutIfOwed();
    // A ray into the screen at the point, met with the node's plane (z = 0 in its space).
    const Mat4 inv = glm::inverse(node.LocalToWorld());
    const Vec4 origin = inv * Vec4(screenPoint, 0, 1);
    const Vec4 dir = inv * Vec4(0, 0, 1, 0);
    // The ray runs along the plane, so there is no single crossing to divide out; the point counts
    // only if the ray already lies in the plane.
    if (std::abs(dir.z) < 1e-6f) {
        if (std::abs(origin.z) > 1e-4f) return false;
        local = Vec2(origin);
        return true;
    }
    // Solves origin.z + t * dir.z = 0: with origin.z 6 and dir.z 2, t is -3.
    const float t = -origin.z / dir.z;
    local = Vec2(origin) + Vec2(dir) * t;
    return true;
}

bool UiSpace::ScreenPointToLocalPointInRectangle(const UiRect& rect, Vec2 screenPoint, const Camera*,
                                                 Vec2& localPoint) {
    rect.SyncChain();
    return ScreenToNodePoint(rect.Node(), screenPoint, localPoint);
}

bool UiSpace::ScreenPointToWorldPointInRectangle(const UiRect& rect, Vec2 screenPoint, const Camera* camera,
                                                 Vec3& worldPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    worldPoint = rect.Node().TransformPoint(Vec3(local, 0));
    return true;
}

bool UiSpace::RectangleContainsScreenPoint(const UiRect& rect, Vec2 screenPoint, const Camera* camera) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

Vec2 UiSpace::WorldToScreenPoint(const Camera*, const Vec3& worldPoint) {
    return Vec2(worldPoint);
}

Vec2 UiSpace::ViewportToScreenPoint(Vec2 viewport) {
    return Canvas::ViewportToScreenPoint(viewport);
}

Vec2 UiSpace::ScreenToViewportPoint(Vec2 screen) {
    return Canvas::ScreenToViewportPoint(screen);
}

// Takes all four corners, as a rotation can make any of them the extreme: x 0..4, y 0..2 turned 90
// degrees gives the box (-2,0) to (0,4).
Rect UiSpace::TransformBounds(const Mat4& m, const Rect& r) {
    const Vec2 ax(m[0]), ay(m[1]), t(m[3]);
    const Vec2 c[4] = {t + ax * r.xMin() + ay * r.yMin(), t + ax * r.xMin() + ay * r.yMax(),
                       t + ax * r.xMax() + ay * r.yMax(), t + ax * r.xMax() + ay * r.yMin()};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace Platform
