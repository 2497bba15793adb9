/*
 * Lays children out in equal cells and reports the size such a grid needs. The constraint fixes
 * the columns or the rows, and otherwise the count comes from the space available. Arrange works
 * in three steps: it settles the cell counts, measures the block the children occupy to find its
 * aligned start, then turns each child's index into a column and row. The size queries use the
 * same column and row rules, so they must change together with Arrange.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("startCorner", startCorner);
    v("startAxis", startAxis);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
}

namespace {
// Rounds up, so a part-filled line counts in full: 7 children in lines of 3 need 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

int GridLayoutGroup::ColumnsThatFit(float width) const {
    const float cell = cellSize.x + spacing.x;
    // Cells without positive pitch would divide by zero or give a negative count.
    if (cell <= 0) return 1;
    // A row of n cells has only n - 1 gaps, so one spacing is added to the width first: 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing
    // a column that fits exactly.
    return std::max(1,
                    static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / cell)));
}

float GridLayoutGroup::MinSize(int axis) const {
    const int count = static_cast<int>(Children().size());
    const int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        // Without a constraint the grid can shrink to a single column.
        int columns = 1;
        if (constraint == Constraint::FixedColumnCount)
            columns = fixed;
        else if (constraint == Constraint::FixedRowCount)
            columns = CeilDiv(count, fixed);
        return padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    }
    return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int count = static_cast<int>(Children().size());
    const int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        // Without a constraint the grid aims for a square: 7 children give a root of 2.65, so 3
        // columns.
        int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        if (constraint == Constraint::FixedColumnCount)
            columns = fixed;
        else if (constraint == Constraint::FixedRowCount)
            columns = CeilDiv(count, fixed);
        return padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        const UiRect* own = OwnRect();
        // The height depends on the current width, so the width has to be settled before this is
        // asked.
        rows = CeilDiv(count, ColumnsThatFit(own ? own->GetRect().width : 0));
    }
    return padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

void GridLayoutGroup::Arrange() {
    const UiRect* own = OwnRect();
    if (!own) return;
    const Rect r = own->GetRect();
    const auto& children = Children();
    const int count = static_cast<int>(children.size());
    // Also keeps the clamps below valid, since their upper bounds are then at least 1.
    if (count == 0) return;
    const int fixed = std::max(1, constraintCount);

    int cellsX, cellsY;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = ColumnsThatFit(r.width);
        const float cell = cellSize.y + spacing.y;
        cellsY = cell <= 0 ? 1
                           : std::max(1, static_cast<int>(std::floor(
                                             (r.height - padding.Vertical() + spacing.y + 0.001f) / cell)));
    }
    // The corner's number holds two choices: the remainder mirrors columns and the quotient
    // mirrors rows, so 3 mirrors both.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the columns in use, so alignment acts on the visible block: 2 children in 4
        // fixed columns are aligned as 2 columns.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vec2 required(
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == StartAxis::Horizontal) {
            // With 3 per row, child 5 lands in column 2 of row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the used block: of 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        UiRect& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace Platform
