#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

/// Base of the groups that place their active children (those not ignoring layout) inside their
/// own rectangle less the padding. As a layout element it reports what its children need.
/// A placed child is anchored at the group's top left.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup
{
public:
    void SetPadding(const RectOffset& padding) { SetLayoutValue(m_padding, padding); }
    void SetChildAlignment(TextAnchor alignment) { SetLayoutValue(m_childAlignment, alignment); }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_totalMin.x; }
    float PreferredWidth() const override { return m_totalPreferred.x; }
    float FlexibleWidth() const override { return m_totalFlexible.x; }
    float MinHeight() const override { return m_totalMin.y; }
    float PreferredHeight() const override { return m_totalPreferred.y; }
    float FlexibleHeight() const override { return m_totalFlexible.y; }

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<RectTransform*>& RectChildren() const { return m_rectChildren; }
    float TotalMin(int axis) const { return axis == 0 ? m_totalMin.x : m_totalMin.y; }
    float TotalPreferred(int axis) const { return axis == 0 ? m_totalPreferred.x : m_totalPreferred.y; }
    float TotalFlexible(int axis) const { return axis == 0 ? m_totalFlexible.x : m_totalFlexible.y; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    float OwnSize(int axis) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float scaleFactor = 1.0f) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scaleFactor) const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> m_rectChildren;
    Vector2 m_totalMin;
    Vector2 m_totalPreferred;
    Vector2 m_totalFlexible;
};

/// Places children in a row or a column, with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { SetLayoutValue(m_spacing, spacing); }
    /// Spare room goes to the children (as if each were flexible at least 1).
    void SetChildForceExpandWidth(bool value) { SetLayoutValue(m_childForceExpandWidth, value); }
    void SetChildForceExpandHeight(bool value) { SetLayoutValue(m_childForceExpandHeight, value); }
    /// The group sets the children's size from their layout sizes; otherwise it only places them.
    void SetChildControlWidth(bool value) { SetLayoutValue(m_childControlWidth, value); }
    void SetChildControlHeight(bool value) { SetLayoutValue(m_childControlHeight, value); }
    void SetChildScaleHeight(bool value) { SetLayoutValue(m_childScaleHeight, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float m_spacing = 0.0f;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childScaleWidth = false;
    bool m_childScaleHeight = false;
    bool m_reverseArrangement = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine::ui
