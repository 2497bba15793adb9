#pragma once
// The base of the layout groups: places the active children of its node inside the node's
// rectangle, less the padding, every frame before drawing. Children that a layout element
// excludes are left alone. A placed child is anchored at the parent's upper left corner.
#include "platform/ui/RectOffset.h"
#include "platform/ui/UiAlignment.h"
#include "platform/ui/UiBehaviour.h"

#include <vector>

namespace Platform {

class FieldVisitor;
class UiRect;

class LayoutGroup : public UiBehaviour {
public:
    RectOffset padding;  // space kept free inside the edges; none
    UiAlignment childAlignment =
        UiAlignment::UpperLeft;  // where the children sit when they leave room; UpperLeft

    UiRole Role() const override { return UiRole::LayoutGroup; }
    void Reflect(FieldVisitor& v) override;

    // Places the children in the node's current rectangle.
    virtual void Arrange() = 0;
    // What the group asks of its own parent, per axis (0 horizontal, 1 vertical).
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;

protected:
    // The children it lays out, in sibling order (a scratch list, valid until the next call).
    const std::vector<UiRect*>& Children() const;
    // The start of content `required` long (padding excluded) on an axis, by the alignment.
    float StartOffset(int axis, float required) const;
    // Puts a child at `pos` from the parent's upper left corner along an axis, with a size
    // (or its own, when `size` is below 0).
    static void SetChildAlongAxis(UiRect& child, int axis, float pos, float size = -1);

private:
    mutable std::vector<UiRect*> children_;
};

}  // namespace Platform
