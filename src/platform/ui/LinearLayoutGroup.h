#pragma once
// Children in a row (horizontal) or a column (vertical), spacing apart. Along the main
// axis each child gets its preferred size, and spare room goes to the flexible ones (or
// shifts them all by the alignment when none is flexible); across it each child fills the
// group (when flexible) or keeps its preferred size. With size control off a child keeps
// its own size and is only moved.
#include "platform/ui/LayoutGroup.h"

namespace Platform {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;                   // canvas units between neighbours; 0
    bool childControlWidth = true;       // the group sets the children's widths; true
    bool childControlHeight = true;      // ... their heights; true
    bool childForceExpandWidth = true;   // every child counts as flexible in width; true
    bool childForceExpandHeight = true;  // ... in height; true
    bool reverseArrangement = false;     // last child first; false

    void Reflect(FieldVisitor& v) override;
    void Arrange() override;
    float MinSize(int axis) const override { return Totals(axis).min; }
    float PreferredSize(int axis) const override { return Totals(axis).preferred; }
    float FlexibleSize(int axis) const override { return Totals(axis).flexible; }

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const UiRect& child, int axis) const;
    Sizes Totals(int axis) const;
    void ArrangeAxis(int axis);

    bool vertical_;
};

}  // namespace Platform
