/*
 * Sizes and places a group's children as equal cells. The two input passes turn the child count
 * and the constraint into a width request and then a height request; the horizontal layout pass
 * gives each child the cell size, and the vertical one places the children on both axes. The
 * passes must run in that order, because a flexible grid derives its row count from the width
 * already set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::ui {

void GridLayoutGroup::SetCellSize(Vector2 size) {
    m_cellSize = size;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    m_spacing = spacing;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
    m_startCorner = corner;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis axis) {
    m_startAxis = axis;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
    m_constraint = constraint;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1) {
        Log::Warning("GridLayoutGroup constraint count must be at least 1; got " + std::to_string(count));
        // The count becomes the divisor that wraps children into rows or columns, so zero must not
        // reach SetLayoutVertical.
        count = 1;
    }
    m_constraintCount = count;
    SetDirty();
}

namespace {
// Rounds up, so a part-filled line still counts: 7 children in 3 columns give (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_rectChildren.size());
    int minColumns = 0, preferredColumns = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, m_constraintCount);
    } else {
        // A flexible grid can shrink to one column but prefers a near-square shape: 7 children
        // give ceil(2.65) = 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings one gap and the last gap is taken off: 3 columns of 100 with spacing 10
    // ask for 110 * 3 - 10 = 320 plus padding.
    SetLayoutInputForAxis(padding().horizontal() + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          padding().horizontal() + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(m_rectChildren.size());
    int minRows = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, m_constraintCount);
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        const float width = rectTransform()->rect().width;
        // The extra spacing makes up for the last column having no gap after it: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from
        // losing a column that just fits.
        const int columns = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + m_spacing.x + 0.001f) /
                                                                     (m_cellSize.x + m_spacing.x))));
        minRows = CeilDiv(count, columns);
    }
    const float space = padding().vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells first; positions need both axes and are set in the vertical pass.
    for (RectTransform* child : m_rectChildren) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(m_cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(m_rectChildren.size());
    // The clamps below need an upper bound of at least 1, which an empty group would not give.
    if (count == 0) return;
    const Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellsX = m_constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellsY = m_constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(r.width - padding().horizontal(), m_cellSize.x, m_spacing.x);
        cellsY = fit(r.height - padding().vertical(), m_cellSize.y, m_spacing.y);
    }

    // The corner's value packs two flags: the low bit means right and the next one lower, so
    // LowerRight = 3 gives 1 and 1.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (m_startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Shrinks the block to the cells in use, so it is aligned by its real content: 2 children
        // with 4 fixed columns give actualX = 2.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{actualX * m_cellSize.x + (actualX - 1) * m_spacing.x,
                           actualY * m_cellSize.y + (actualY - 1) * m_spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (m_startAxis == StartAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index for a right or lower start. With 5 children in 3 columns and 2 rows,
        // child 4 sits at x = 1, y = 1 and from LowerRight moves to x = 1, y = 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(m_rectChildren[static_cast<size_t>(i)], 0, start.x + (m_cellSize.x + m_spacing.x) * x, m_cellSize.x);
        SetChildAlongAxis(m_rectChildren[static_cast<size_t>(i)], 1, start.y + (m_cellSize.y + m_spacing.y) * y, m_cellSize.y);
    }
}

} // namespace engine::ui
