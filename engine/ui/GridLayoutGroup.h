#pragma once
// Children in equal cells, filled row by row (or column by column) from a start corner.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    // Flexible fits as many columns as the width allows.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing);
    Corner startCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner);
    StartAxis startAxis() const { return m_startAxis; }
    void SetStartAxis(StartAxis axis);
    Constraint constraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count); // at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing{};
    Corner m_startCorner = Corner::UpperLeft;
    StartAxis m_startAxis = StartAxis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace engine::ui
