#pragma once

namespace engine {
class Component;
}

namespace engine::ui {

class RectTransform;

/// Layout sizes of a rectangle, read from its running ILayoutElement components.
class LayoutUtility
{
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

/// Runs layout rebuilds. The canvas update rebuilds the layouts under the running canvases
/// (outer layouts first) whose inputs changed since their last rebuild, so a change shows by the
/// end of the frame; code that must read a layout's result at once forces it. Inputs are the
/// rectangles' placement and scale, the layout components' and graphics' settings (each marks
/// its rectangle through SetDirty), and the structure: objects and components made, destroyed,
/// moved, switched on or off (any of which rebuilds every layout under the canvases). A rebuild
/// that changed a rectangle is followed by another at the next update, until nothing changes.
class LayoutRebuilder
{
public:
    /// Calculates sizes (children first) and sets rectangles under `rect`, horizontally then
    /// vertically, now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Asks for the layout that `rect` is part of to be rebuilt at the next canvas update, also
    /// when it lies outside a canvas.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// A setting of `rect` or of a component on it that a layout reads changed.
    static void SetDirty(RectTransform& rect);
    /// Something that every layout may read changed (a canvas's scale or pixels per unit).
    static void SetAllDirty();
    /// Every running ILayoutController joins the canvas update's rebuilds from its OnEnable and
    /// leaves from its OnDisable (LayoutGroup and ContentSizeFitter do).
    static void ControllerStarted(Component& controller);
    static void ControllerStopped(Component& controller);
    /// The canvas update's step.
    static void RebuildAll();
    /// Nothing waits for the next rebuild. Every mark, all-dirty and controller coming or going
    /// also counts on detail::g_uiClocks.m_layoutMarks.
    static bool NothingMarked();
};

}  // namespace engine::ui
