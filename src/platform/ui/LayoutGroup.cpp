/*
 * Holds the steps the layout groups share: collecting the children to place, finding where aligned
 * content starts, and writing one child's anchors, size and position on one axis. Positions run
 * from the parent's upper left corner, and SetChildAlongAxis() turns them into anchored positions.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UiRect.h"

namespace Platform {

void LayoutGroup::Reflect(FieldVisitor& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
}

const std::vector<UiRect*>& LayoutGroup::Children() const {
    children_.clear();
    const SceneNode& node = Node();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        SceneNode* child = node.Child(i);
        if (!child->ActiveSelf()) continue;
        auto* rect = FindUiPart<UiRect>(*child, UiRole::Rect);
        if (!rect || LayoutUtility::IgnoresLayout(*child)) continue;
        children_.push_back(rect);
    }
    return children_;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const UiRect* own = OwnRect();
    const float available = own ? own->GetRect().Size()[axis] : 0.0f;
    const float withPadding = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // With 200 available, 100 required and 10 of padding on both sides, the surplus is 80, and an
    // alignment factor of 0.5 starts the content at 10 + 40 = 50.
    const float surplus = available - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(UiRect& child, int axis, float pos, float size) {
    Vec2 anchor = child.AnchorMin();
    if (anchor != Vec2(0, 1) || child.AnchorMax() != Vec2(0, 1)) {
        child.SetAnchorMin(Vec2(0, 1));
        child.SetAnchorMax(Vec2(0, 1));
    }
    Vec2 sizeDelta = child.SizeDelta();
    if (size >= 0) {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    } else {
        size = sizeDelta[axis];
    }
    Vec2 p = child.AnchoredPosition();
    // The position is that of the pivot, not of an edge: down the vertical axis, pos 10, size 40
    // and pivot 0.5 give -10 - 20 = -30.
    const float pivot = child.Pivot()[axis];
    // Down from the top for the vertical axis, as layouts read.
    p[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
    child.SetAnchoredPosition(p);
}

}  // namespace Platform
