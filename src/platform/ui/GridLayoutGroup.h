#pragma once
// Children in cells of one size, row by row (or column by column), as many per row as fit
// or as the constraint says.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/LayoutGroup.h"

#include <cstdint>

namespace Platform {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : int32_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis : int32_t { Horizontal, Vertical };
    enum class Constraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};                       // every child's size; 100 x 100
    Vec2 spacing{0, 0};                            // between cells; none
    Corner startCorner = Corner::UpperLeft;        // where the first child goes; UpperLeft
    StartAxis startAxis = StartAxis::Horizontal;   // fill rows first or columns first; Horizontal
    Constraint constraint = Constraint::Flexible;  // how the cell count is fixed; as many as fit
    int constraintCount = 2;                       // columns or rows for a fixed constraint; 2

    void Reflect(FieldVisitor& v) override;
    void Arrange() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

private:
    int ColumnsThatFit(float width) const;
};
SR_DECLARE_COMPONENT(GridLayoutGroup);

}  // namespace Platform

SR_ENUM(Platform::GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
SR_ENUM(Platform::GridLayoutGroup::StartAxis, Horizontal, Vertical);
SR_ENUM(Platform::GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
