#pragma once

namespace engine::ui {

/// A component that reports sizes to the layout. Negative values mean "no opinion"; among the
/// elements of one object the highest priority with an opinion wins (ties: the larger value).
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    /// Called children first, before the sizes are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sets rectangles during a layout rebuild: horizontally for the whole tree,
/// then vertically.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Sets its children's rectangles.
class ILayoutGroup : public ILayoutController
{
};

/// Sets its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController
{
};

/// Keeps its object out of its parent group's layout while IgnoreLayout() says so.
class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine::ui
