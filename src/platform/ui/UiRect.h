#pragma once
// The rectangle of a UI node, placed against its parent's rectangle by anchors.
//
// The anchors are fractions of the parent's rectangle; when both are equal the node has a
// fixed size (sizeDelta) at a point, otherwise it stretches and sizeDelta is what it has
// beyond the anchors' span. The pivot is the point of the node's own rectangle that sits
// at the anchored position, and the node's origin.
//
// The anchored position is what places the node: on its first Awake the node's local
// position is set from it, and whenever the parent's rectangle changes the node follows.
// Moving the node itself (a tween of its position, a re-parent that keeps the world place)
// is read back into the anchored position the next time anything looks at it.
//
// Canvas space is screen pixels (see Canvas), so world corners are screen points.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Platform {

class FieldVisitor;

class UiRect : public UiBehaviour {
public:
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    UiRole Role() const override { return UiRole::Rect; }
    void Reflect(FieldVisitor& v) override;
    void Awake() override;

    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    // The lower left and upper right corners relative to the anchors.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis, whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the node's own space: the pivot is the origin.
    Rect GetRect() const;
    // Corners in the order lower left, upper left, upper right, lower right.
    void GetLocalCorners(Vec3 (&corners)[4]) const;
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // The screen-aligned box around the world corners.
    Rect WorldBounds() const;

    // The UiRect of the parent node, or null at a root or under a plain node.
    UiRect* ParentRect() const;

    // --- the canvas walk ----------------------------------------------------------------
    // The rectangle for a parent rectangle given by the walk (null: no parent rectangle).
    Rect ComputeRect(const Rect* parentRect) const;
    // Places the node from the anchored position against the given parent rectangle.
    void PlaceIn(const Rect* parentRect);
    // Places this node and its UI ancestors, so transforms read right away are current.
    void SyncChain() const;

private:
    Rect ParentArea(bool& has) const;
    Vec2 AnchorReference(const Rect* parentRect) const;
    void SyncFromNode(const Rect* parentRect) const;
    void Place();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    // Authoring shorthand for stretched rectangles; applied once on Awake, then cleared.
    Vec2 authoredOffsetMin_{std::numeric_limits<float>::quiet_NaN()};
    Vec2 authoredOffsetMax_{std::numeric_limits<float>::quiet_NaN()};
    // The local position this rect last gave its node, to notice when someone moved it.
    mutable Vec2 written_{0, 0};
    mutable bool synced_ = false;
};
SR_DECLARE_COMPONENT(UiRect);

}  // namespace Platform
