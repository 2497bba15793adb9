/*
 * Lays children out along a main axis and fits them across the other one. ChildSizes() measures
 * one child, Totals() combines the children into what the group asks of its own parent, and
 * ArrangeAxis() uses both to divide the size the group really has. If a controlled child has a
 * layout group of its own, the measuring goes through LayoutUtility down into that group.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace Platform {

void LinearLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v("spacing", spacing);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
    v("reverseArrangement", reverseArrangement);
}

LinearLayoutGroup::Sizes LinearLayoutGroup::ChildSizes(const UiRect& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!control) {
        // A child whose size is not controlled reports its own size as both minimum and preferred,
        // so it is never counted as able to shrink.
        s.min = s.preferred = child.SizeDelta()[axis];
    } else {
        const SceneNode& node = child.Node();
        s.min = LayoutUtility::GetMinSize(node, axis);
        s.preferred = LayoutUtility::GetPreferredSize(node, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(node, axis);
    }
    // Forced expansion is a floor on the share: a child with 0 gets 1, while a child that asked
    // for 3 keeps 3.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LinearLayoutGroup::Sizes LinearLayoutGroup::Totals(int axis) const {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True when the axis is perpendicular to the run of children: vertical for a row, horizontal
    // for a column. Across, the largest child decides the total; along the run, the children add
    // up.
    const bool across = vertical_ != (axis == 1);
    Sizes total{pad, pad, 0};
    const auto& children = Children();
    for (const UiRect* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds a spacing after each child, which is one too many: three children of 50 with
    // spacing 10 and no padding reach 180, and 170 is right. An empty group has no spacing to take
    // back and asks for its padding alone.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void LinearLayoutGroup::Arrange() {
    ArrangeAxis(0);
    ArrangeAxis(1);
}

void LinearLayoutGroup::ArrangeAxis(int axis) {
    const UiRect* own = OwnRect();
    if (!own) return;
    const float size = own->GetRect().Size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(childAlignment, axis);
    const bool across = vertical_ != (axis == 1);
    const float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const Sizes total = Totals(axis);
    // Totals() reuses the scratch list; take the children afterwards.
    const auto& children = Children();
    const size_t n = children.size();

    // Across the run each child is placed independently. In a group of 200 with 20 of padding, a
    // child with minimum 50 and preferred 100 takes 100, or the full 180 when it is flexible.
    if (across) {
        for (size_t k = 0; k < n; ++k) {
            UiRect& child = *children[k];
            const Sizes s = ChildSizes(child, axis);
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child.SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - total.preferred;
    // Spare room is divided by flexible share: size 400 with a preferred total of 300 and shares 1
    // and 3 gives a multiplier of 25, so the children grow by 25 and 75. With no share at all, the
    // whole run shifts by the alignment; the padding is taken off first because StartOffset() adds
    // it again.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos =
                StartOffset(axis, total.preferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    // Between the two totals, all children shrink by the same fraction: totals 100 and 300 in a
    // size of 200 give 0.5, so a child of 20 to 60 gets 40. Equal totals would divide by zero, and
    // 0 serves there because each child's minimum then equals its preferred size.
    float minMaxLerp = 0;
    if (total.min != total.preferred)
        minMaxLerp = Clamp01((size - total.min) / (total.preferred - total.min));

    for (size_t k = 0; k < n; ++k) {
        // Reversing changes just the order of reading; pos still advances from the left or top.
        UiRect& child = *children[reverseArrangement ? n - 1 - k : k];
        const Sizes s = ChildSizes(child, axis);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp;
        childSize += s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned within its slot: a child of 60 in a slot of
            // 100 with factor 0.5 moves in by 20.
            const float offsetInCell = (childSize - child.SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

}  // namespace Platform
