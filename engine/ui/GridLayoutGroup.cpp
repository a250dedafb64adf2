/*
 * Lays out children in equal cells over four calls that run in order. The two input calls turn the
 * child count into a minimum and preferred width and then a height, and the two set calls size the
 * children and then place them. With a flexible constraint the number of columns comes from the
 * group's own width, so that width must be settled before the vertical input and the vertical set
 * call run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Rounds up so that a partly filled column still counts: 7 children in 3 rows give 2.33,
        // hence 3 columns. The small subtraction keeps an exact quotient such as 6 / 3 from
        // rounding up if the division lands slightly above it.
        minColumns = preferredColumns = Mathf::CeilToInt(count / static_cast<float>(m_constraintCount) - 0.001f);
    } else {
        minColumns = 1;
        // Without a constraint one column is enough, but a roughly square grid is preferred: 10
        // children ask for 4 columns.
        preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(count)));
    }
    const float padding = static_cast<float>(m_padding.Horizontal());
    // Each column brings a spacing, but the last has no gap after it, so one is taken off: 3
    // columns of 100 with spacing 10 need 320 plus padding.
    SetLayoutInputForAxis(padding + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          padding + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(count / static_cast<float>(m_constraintCount) - 0.001f);
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        // The width adds back one spacing for the same reason: 320 wide without padding gives 330
        // / 110 = 3 columns. The 0.001 keeps such an exact fit from dropping to 2.
        const float width = OwnSize(0);
        const int cellCountX = Mathf::Max(
            1, Mathf::FloorToInt((width - m_padding.Horizontal() + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x)));
        minRows = Mathf::CeilToInt(count / static_cast<float>(cellCountX));
    }
    // Minimum and preferred height are equal, since the row count is already settled here.
    const float space = m_padding.Vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : children) {
            // Both anchors meet at the parent's top left corner, so the size delta is the child's
            // full size and does not vary with the parent.
            child->SetAnchorMin(Vector2::Up());
            child->SetAnchorMax(Vector2::Up());
            child->SetSizeDelta(m_cellSize);
        }
        return;
    }
    const float width = OwnSize(0);
    const float height = OwnSize(1);
    int cellCountX = 1;
    int cellCountY = 1;
    // Integer division rounded up: 7 children in 3 columns take 2 full rows and 1 partial one.
    if (m_constraint == Constraint::FixedColumnCount) {
        cellCountX = m_constraintCount;
        if (count > cellCountX)
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellCountY = m_constraintCount;
        if (count > cellCountY)
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided by, so the line holds any number of cells; the
        // clamps below bring that down to the child count.
        cellCountX = m_cellSize.x + m_spacing.x <= 0.0f
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((width - m_padding.Horizontal() + m_spacing.x + 0.001f) /
                                                           (m_cellSize.x + m_spacing.x)));
        cellCountY = m_cellSize.y + m_spacing.y <= 0.0f
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((height - m_padding.Vertical() + m_spacing.y + 0.001f) /
                                                           (m_cellSize.y + m_spacing.y)));
    }
    // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
    // at the bottom.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (m_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so that the block is aligned by what it really covers: 2
        // children in room for 5 columns make a block 2 wide.
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(1, count));
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(1, Mathf::CeilToInt(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(1, count));
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(1, Mathf::CeilToInt(count / static_cast<float>(cellsPerMainAxis))));
    }
    const Vector2 required{actualX * m_cellSize.x + (actualX - 1) * m_spacing.x,
                           actualY * m_cellSize.y + (actualY - 1) * m_spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (m_startAxis == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the used block. With 3 columns from the right, the first child goes to
        // column 2 and the third to column 0.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (m_cellSize.x + m_spacing.x) * x, m_cellSize.x, 1.0f);
        SetChildAlongAxis(*children[i], 1, start.y + (m_cellSize.y + m_spacing.y) * y, m_cellSize.y, 1.0f);
    }
}

}  // namespace engine::ui
