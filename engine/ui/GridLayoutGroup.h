#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

/// Places children in cells of one size, row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    void SetCellSize(const Vector2& size) { SetLayoutValue(m_cellSize, size); }
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(const Vector2& spacing) { SetLayoutValue(m_spacing, spacing); }
    void SetStartCorner(Corner corner) { SetLayoutValue(m_startCorner, corner); }
    void SetConstraint(Constraint constraint) { SetLayoutValue(m_constraint, constraint); }
    /// Columns or rows for a fixed constraint; at least 1.
    void SetConstraintCount(int count) { SetLayoutValue(m_constraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    StartAxis m_startAxis = StartAxis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine::ui
