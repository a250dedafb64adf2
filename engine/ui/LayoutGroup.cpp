/*
 * Measures and places a layout group's children one axis at a time, axis 0 being x and axis 1 y.
 * The horizontal calculate method gathers the children that take part; CalcAlongAxis then folds
 * their sizes into minimum, preferred and flexible totals. SetChildrenAlongAxis reads those totals
 * and the same child list, shares out the group's own size and writes the children's rectangles.
 * An axis therefore has to be measured before it is placed, and the horizontal measuring comes
 * before everything else. Rows and columns run the same code and differ in the isVertical flag.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

// An ignorer counts only while its own component is active and enabled; disabling it brings the
// object back into the layout.
bool IgnoresLayout(const SceneObject& object)
{
    for (Component* component : object.GetAllComponents()) {
        auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component);
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (ignorer && behaviour && behaviour->IsActiveAndEnabled() && ignorer->IgnoreLayout())
            return true;
    }
    return false;
}

}  // namespace

// Gathers the children for both axes: the vertical pass reuses this list, so a child switched off
// in between is noticed at the next horizontal pass. Clearing before the early return leaves no
// old pointers behind.
void LayoutGroup::CalculateLayoutInputHorizontal()
{
    m_rectChildren.clear();
    const RectTransform* own = GetRectTransform();
    if (!own)
        return;
    for (int i = 0; i < own->ChildCount(); ++i) {
        RectTransform* child = AsRectTransform(own->GetChild(i));
        if (!child || !child->GetSceneObject()->ActiveInHierarchy() || IgnoresLayout(*child->GetSceneObject()))
            continue;
        m_rectChildren.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    At(m_totalMin, axis) = totalMin;
    At(m_totalPreferred, axis) = totalPreferred;
    At(m_totalFlexible, axis) = totalFlexible;
}

float LayoutGroup::OwnSize(int axis) const
{
    const RectTransform* own = GetRectTransform();
    return own ? Get(own->GetRect().size(), axis) : 0.0f;
}

// Reads the enum value as a cell in a three by three grid. Value 5 gives 5 % 3 = 2, so 1.0 across,
// and 5 / 3 = 1, so 0.5 down. Reordering TextAnchor would break this.
float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const int alignment = static_cast<int>(m_childAlignment);
    return axis == 0 ? (alignment % 3) * 0.5f : (alignment / 3) * 0.5f;
}

// Adds the alignment's share of the surplus to the near padding. An own width of 200, padding 10
// and 20, and a block of 100 leave 70; at alignment 0.5 the start is 10 + 35 = 45. A block too
// large makes the surplus negative and moves the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const float surplus = OwnSize(axis) - required;
    return static_cast<float>(axis == 0 ? m_padding.m_left : m_padding.m_top) + surplus * GetAlignmentOnAxis(axis);
}

// The fourth argument here is a scale, not a size; the child keeps the size in its size delta.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float scaleFactor) const
{
    SetChildAlongAxis(child, axis, position, Get(child.SizeDelta(), axis), scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                                    float scaleFactor) const
{
    // Anchored at the top left, so x grows to the right and y downwards from the group's top.
    if (!child.AnchorMin().Equals(Vector2::Up()))
        child.SetAnchorMin(Vector2::Up());
    if (!child.AnchorMax().Equals(Vector2::Up()))
        child.SetAnchorMax(Vector2::Up());
    Vector2 sizeDelta = child.SizeDelta();
    if (At(sizeDelta, axis) != size) {
        At(sizeDelta, axis) = size;
        child.SetSizeDelta(sizeDelta);
    }
    Vector2 anchored = child.AnchoredPosition();
    const float pivot = Get(child.Pivot(), axis);
    // The position is the child's near edge, but the anchored position refers to its pivot, which
    // is measured from the bottom, hence 1 - pivot vertically. A child 50 high at position 30 with
    // pivot 0.5 gets -30 - 25 = -55.
    At(anchored, axis) = axis == 0 ? position + size * pivot * scaleFactor : -position - size * (1.0f - pivot) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

// An uncontrolled child reports its present size as both minimum and preferred, so its cell never
// shrinks. Forced expansion applies to it too: the cell grows and the child is aligned inside it.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    if (!controlSize) {
        min = Get(child.SizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand)
        flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool useScale = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: x for a column, y for a row.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = Get(child->LocalScale(), axis);
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        // Across the stack the largest child decides, along it the sizes add up. Heights 50, 60
        // and 70 with padding 70 and spacing 5 reach 265 here, and 260 once the last spacing is
        // taken off.
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min + padding, totalMin);
            totalPreferred = Mathf::Max(preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    // Spacing belongs between children, so the one after the last comes off. An empty group added
    // none and stays at its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps the divisor of the shrink factor in SetChildrenAlongAxis from going negative.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = OwnSize(axis);
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool useScale = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    // Held by Ref so that a child destroyed while its siblings are being placed reads as null and
    // is skipped.
    std::vector<Ref<RectTransform>> children(RectChildren().begin(), RectChildren().end());
    if (m_reverseArrangement && !alongOtherAxis)
        std::reverse(children.begin(), children.end());
    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (const auto& ref : children) {
            RectTransform* child = ref.Get();
            if (!child)
                continue;
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? Get(child->LocalScale(), axis) : 1.0f;
            // A flexible child may fill the inner size, while another stops at its preferred size.
            // With 170 inside, a child preferring 40 gets 40, or 170 if it is flexible.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                const float offsetInCell = (required - Get(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? m_padding.m_left : m_padding.m_top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    // Spare room either shifts the whole block by the alignment, when nothing is flexible, or
    // makes the flexible children grow. A size of 300, a preferred total of 150 and a flexible
    // total of 1 give a multiplier of 150. Padding is taken off because GetStartOffset adds it
    // again.
    if (surplus > 0.0f) {
        if (TotalFlexible(axis) == 0.0f)
            position = GetStartOffset(axis, TotalPreferred(axis) - padding);
        else if (TotalFlexible(axis) > 0.0f)
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // Below the preferred total the children shrink towards their minimum by one common fraction:
    // totals of 100 and 200 in a size of 150 give 0.5. The check avoids dividing by zero when the
    // totals are equal.
    float minMaxLerp = 0.0f;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (const auto& ref : children) {
        RectTransform* child = ref.Get();
        if (!child)
            continue;
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? Get(child->LocalScale(), axis) : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize, scale);
        } else {
            const float offsetInCell = (childSize - Get(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell, scale);
        }
        position += childSize * scale + m_spacing;
    }
}

// The base call has to come first, as CalcAlongAxis reads the child list it fills.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// Being registered is what lets the rebuilder find this group under a canvas; OnDisable takes it
// out again.
void LayoutGroup::OnEnable() { LayoutRebuilder::ControllerStarted(*this); }

void LayoutGroup::OnDisable() { LayoutRebuilder::ControllerStopped(*this); }

}  // namespace engine::ui
