#pragma once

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

/// Runs layout rebuilds. The canvas update rebuilds every layout under the running canvases
/// each frame (outer layouts first), so a change shows by the end of the frame; code that must
/// read a layout's result at once forces it.
class LayoutRebuilder
{
public:
    /// Calculates sizes (children first) and sets rectangles under `rect`, horizontally then
    /// vertically, now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Asks for the layout that `rect` is part of to be rebuilt at the next canvas update, also
    /// when it lies outside a canvas.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// The canvas update's step.
    static void RebuildAll();
};

}  // namespace engine::ui
