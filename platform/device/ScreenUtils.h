#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/math/Rect.h"

/// Lowers the rendering resolution below the screen's native size (and back), keeping the aspect
/// ratio, with a DPI that follows the scale. The native size is recorded by the first change.
class ScreenUtils
{
public:
    /// The recorded native size, or the current screen size while none is recorded.
    static int NativeWidth();
    static int NativeHeight();
    static engine::Rect NativeSafeArea();
    /// The screen's DPI times the current resolution scale.
    static float DPI();

    /// Renders at `maxWidth` wide (height to keep the native ratio) when that is below the native
    /// width; otherwise does nothing.
    static void SetMaxWidthScreenResolution(int maxWidth);
    static void SetMaxHeightScreenResolution(int maxHeight);
    /// Back to the native size, scale 1; the recorded native size stays.
    static void ResetToNativeResolution();

    /// Raised after each change of resolution. Adding and removing are safe from any thread.
    static engine::ListenerId AddOnScreenResolutionChanged(std::function<void()> callback);
    static bool RemoveOnScreenResolutionChanged(engine::ListenerId id);
};
